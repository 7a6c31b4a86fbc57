#!/usr/bin/env python3
# @file Trains the detector's token table from the fetched packages (see train-detector.sh).
#
# Labels files by extension, file name or content, within the languages each package is listed
# for (plus plain text from any package's documentation). Learns a naive Bayes model over the
# presence of features, where each package weighs by its file count up to a cap so that one
# large package cannot teach its own identifiers as a language's.
# Measures by leaving whole sources out: the packages fall into five folds by a hash of their
# name, and each fold is scored through the real tool built with a table learnt from the other
# four, so that no scored file shares a package (its authors, its licence header, its names)
# with the files it was learnt from. Scored are whole files, their first ten lines, ten lines
# from a place in the middle, and plain text's wrong claims. Then the committed table is learnt
# (see shipped_training_docs), and the paste set of the repository is scored with it.
# Deterministic: no clocks, no random state, every walk sorted.
import argparse
import collections
import gzip
import hashlib
import math
import os
import subprocess
import sys

PLAIN = "Normal text"
FILES_PER_PACKAGE = 300  # per package and language
PACKAGE_WEIGHT_CAP = 60  # a package weighs as at most this many files
MAX_FEATURES = 6000
MAX_ENTRIES = 40000  # fewer than 65536: the starts are 16-bit
# A feature with more entries than this stores its languages as a set of this many bytes.
LANGUAGE_SET_BYTES = 6
WEIGHT_SCALE = 8  # weight units per nat
SMOOTHING = 2e-6  # added to every feature's share, so unseen features cost the same everywhere
FOLDS = 5
# The committed table leaves out this share of the directories (see shipped_training_docs).
SHIPPED_HELD_OUT_PERCENT = 20
MIN_BYTES = 40
SNIPPET_LINES = 10
# The everyday pastes written for measuring (one folder per language, "none" for plain text).
# They are only ever scored, never learnt from: a measure that the table has seen measures
# nothing. collect() refuses any file below this folder.
PASTES = os.path.join("tests", "detect", "pastes")
PASTE_PLAIN = "none"

EXTENSIONS = {
    ".py": "Python", ".js": "JavaScript", ".mjs": "JavaScript", ".cjs": "JavaScript",
    ".ts": "TypeScript", ".mts": "TypeScript", ".cts": "TypeScript", ".json": "json",
    ".yml": "YAML", ".yaml": "YAML", ".xml": "XML", ".xsl": "XML", ".xslt": "XML",
    ".xsd": "XML", ".pom": "XML", ".html": "HTML", ".htm": "HTML", ".css": "CSS",
    ".c": "C", ".cpp": "C++", ".cc": "C++", ".cxx": "C++", ".hpp": "C++", ".hh": "C++",
    ".hxx": "C++", ".ipp": "C++", ".cs": "C#", ".java": "Java", ".mk": "Makefile",
    ".pas": "Pascal", ".pp": "Pascal", ".lpr": "Pascal", ".dpr": "Pascal", ".bat": "Batch",
    ".cmd": "Batch", ".ini": "ini", ".sql": "SQL", ".pl": "Perl", ".pm": "Perl", ".t": "Perl",
    ".lua": "Lua", ".f90": "Fortran free form", ".f95": "Fortran free form",
    ".f03": "Fortran free form", ".f": "Fortran fixed form", ".for": "Fortran fixed form",
    ".f77": "Fortran fixed form", ".sh": "Shell", ".bash": "Shell", ".tcl": "TCL",
    ".tm": "TCL", ".el": "Lisp", ".lisp": "Lisp", ".lsp": "Lisp", ".cl": "Lisp", ".asd": "Lisp",
    ".scm": "Scheme", ".ss": "Scheme", ".sld": "Scheme", ".sls": "Scheme", ".S": "Assembly",
    ".s": "Assembly", ".asm": "Assembly", ".diff": "Diff", ".patch": "Diff",
    ".properties": "Properties file", ".ps": "PostScript", ".eps": "PostScript",
    ".pro": "PostScript", ".nsi": "NSIS", ".nsh": "NSIS", ".rb": "Ruby", ".rake": "Ruby",
    ".gemspec": "Ruby", ".v": "Verilog", ".sv": "Verilog", ".vh": "Verilog", ".svh": "Verilog",
    ".vhd": "VHDL", ".vhdl": "VHDL", ".cmake": "CMake", ".d": "D", ".di": "D",
    ".ps1": "PowerShell", ".psm1": "PowerShell", ".psd1": "PowerShell", ".R": "R", ".r": "R",
    ".erl": "Erlang", ".hrl": "Erlang", ".rs": "Rust", ".go": "Go", ".toml": "TOML",
    ".md": "Markdown", ".markdown": "Markdown", ".php": "PHP", ".tex": "TeX", ".sty": "LaTeX",
    ".cls": "LaTeX", ".ltx": "LaTeX", ".dtx": "LaTeX",
}
FILE_NAMES = {
    "Makefile": "Makefile", "makefile": "Makefile", "GNUmakefile": "Makefile",
    "CMakeLists.txt": "CMake", "Rakefile": "Ruby", "Gemfile": "Ruby",
}
PLAIN_NAMES = {
    "copyright", "changelog", "changelog.Debian", "NEWS", "README", "AUTHORS", "THANKS", "TODO",
    "CHANGES", "HISTORY", "CONTRIBUTORS", "COPYING", "LICENSE", "README.Debian", "BUGS",
}
PLAIN_EXTENSIONS = {".csv", ".log", ".txt", ".rst", ".tsv"}
INTERPRETERS = {
    "python": "Python", "sh": "Shell", "bash": "Shell", "dash": "Shell", "zsh": "Shell",
    "perl": "Perl", "ruby": "Ruby", "tclsh": "TCL", "wish": "TCL", "node": "JavaScript",
    "lua": "Lua", "pwsh": "PowerShell", "Rscript": "R", "guile": "Scheme", "escript": "Erlang",
}
# ".d" is also a make dependency file, ".pro" a Qt project, ".v" a proof, ".cl" OpenCL, ".pp"
# a Puppet manifest, ".t" any test, ".m" Objective-C or MATLAB, ".tex" TeX or LaTeX.
AMBIGUOUS_EXTENSIONS = {".d", ".pro", ".v", ".cl", ".pp", ".t", ".tex", ".s", ".S"}
C_HEADER_PACKAGES = {"glibc-source", "gnulib", "libc6-dev", "sbcl-source"}
CPP_HEADER_PACKAGES = {"libeigen3-dev", "libfmt-dev", "libspdlog-dev", "libboost1.74-dev"}


def stable_hash(text):
    return int.from_bytes(hashlib.sha1(text.encode("utf-8", "surrogateescape")).digest()[:8], "big")


def read_sources(path):
    """Package -> the languages it is listed for, in file order."""
    packages = collections.OrderedDict()
    language = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("# ") and not line.startswith("# ("):
                language = line[2:]
                continue
            if not line or line.startswith("#"):
                continue
            kind, source = line.split(None, 1)
            name = source.rsplit("@", 1)[0] if kind == "npm" and source.rfind("@") > 0 else source
            key = (kind, name)
            packages.setdefault(key, [])
            if language and language not in packages[key]:
                packages[key].append(language)
    return packages


def interpreter_language(first_line):
    if not first_line.startswith(b"#!"):
        return None
    words = first_line[2:].decode("latin-1").split()
    if not words:
        return None
    program = os.path.basename(words[0])
    if program == "env":
        rest = [w for w in words[1:] if not w.startswith("-") and "=" not in w]
        if not rest:
            return None
        program = os.path.basename(rest[0])
    program = program.rstrip("0123456789.").rstrip("-")
    return INTERPRETERS.get(program)


def label_file(path, package, listed, head):
    """The language of one file, or None to leave it out."""
    base = os.path.basename(path)
    stem, ext = os.path.splitext(base)
    if "/usr/share/dict/" in path:
        return PLAIN
    if base in FILE_NAMES:
        language = FILE_NAMES[base]
    elif base.startswith("Makefile.") and ext not in (".fpc",):
        language = "Makefile"
    elif ext == ".h":
        if package in C_HEADER_PACKAGES:
            language = "C"
        elif package in CPP_HEADER_PACKAGES:
            language = "C++"
        elif b"@interface" in head or b"@protocol" in head:
            language = "Objective-C"
        else:
            return None
    elif ext in (".m", ".mm"):
        language = "MATLAB" if package == "octave-common" else "Objective-C"
    elif ext == ".gz" and stem in PLAIN_NAMES:
        return PLAIN
    elif base in PLAIN_NAMES or (ext in PLAIN_EXTENSIONS and base != "CMakeLists.txt"):
        if "/usr/share/doc/" in path or ext in (".csv", ".log", ".tsv") or base in PLAIN_NAMES:
            return PLAIN
        return None
    elif ext in EXTENSIONS:
        language = EXTENSIONS[ext]
    elif ext == "" and "/bash-completion/completions/" in path:
        language = "Shell"
    elif ext == "" and "/debootstrap/scripts/" in path:
        language = "Shell"
    elif ext == "":
        language = interpreter_language(head.split(b"\n", 1)[0])
        if language is None:
            return None
    else:
        return None
    if language == "TeX" and (b"\\documentclass" in head or package == "texlive-latex-base"):
        language = "LaTeX"
    # Extensions that other kinds of file share count only in the packages listed for them.
    if ext in AMBIGUOUS_EXTENSIONS and language not in listed:
        return None
    return language


def plain_copy(path, cache):
    """A decompressed copy of a gzipped plain-text file, made once under the cache."""
    target = os.path.join(cache, "plain", hashlib.sha1(path.encode()).hexdigest() + ".txt")
    if not os.path.exists(target):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        try:
            with gzip.open(path, "rb") as f:
                data = f.read(1 << 20)
        except (OSError, EOFError):
            return None
        with open(target, "wb") as f:
            f.write(data)
    return target


def word_list_chunks(path, cache):
    """A word list is one file; it is cut into documents of a few hundred words."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    out = []
    for i in range(0, len(lines), 400):
        target = os.path.join(cache, "plain", "words-%05d.txt" % i)
        if not os.path.exists(target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(b"\n".join(lines[i:i + 400]) + b"\n")
        out.append((target, "words/%d" % (i // 2000)))
    return out


class Doc:
    __slots__ = ("path", "package", "language", "directory", "fold", "features")

    def __init__(self, path, package, language, directory):
        self.path = path
        self.package = package
        self.language = language
        self.directory = directory
        self.fold = stable_hash("fold:" + package) % FOLDS
        self.features = ()


def is_paste(directory):
    pastes = os.path.realpath(PASTES)
    real = os.path.realpath(directory)
    return real == pastes or real.startswith(pastes + os.sep)


def collect(packages, cache):
    docs = []
    seen_content = set()
    for (kind, name), listed in packages.items():
        root = os.path.join(cache, kind, name.replace("/", "__"))
        if not os.path.isdir(root):
            sys.exit("train-detector: %s is missing; run scripts/train-detector.sh" % root)
        listed = set(listed) | {PLAIN}
        per_language = collections.defaultdict(list)
        for directory, dirs, files in os.walk(root):
            dirs.sort()
            if "/node_modules" in directory or is_paste(directory):
                continue
            for base in sorted(files):
                path = os.path.join(directory, base)
                if os.path.islink(path) or not os.path.isfile(path):
                    continue
                if "/usr/share/dict/" in path:
                    for chunk, group in word_list_chunks(path, cache):
                        per_language[PLAIN].append((chunk, group))
                    continue
                try:
                    with open(path, "rb") as f:
                        head = f.read(65536)
                except OSError:
                    continue
                language = label_file(path, name, listed, head[:4096])
                if language is None:
                    continue
                source = path
                if base.endswith(".gz"):
                    source = plain_copy(path, cache)
                    if source is None:
                        continue
                    with open(source, "rb") as f:
                        head = f.read(65536)
                if len(head.strip()) < MIN_BYTES or b"\0" in head[:8192]:
                    continue
                digest = hashlib.sha1(head).digest()
                if digest in seen_content:
                    continue
                seen_content.add(digest)
                per_language[language].append((source, os.path.relpath(directory, root)))
        for language in sorted(per_language):
            chosen = sorted(per_language[language], key=lambda item: stable_hash(item[0]))
            for source, directory in chosen[:FILES_PER_PACKAGE]:
                docs.append(Doc(source, name, language, directory))
    return docs


def shipped_training_docs(docs):
    """The files the committed table learns from: all but a fifth of the directories, chosen by
    a hash of their path (by file for a language with fewer than 20 directories). Learnt from
    every file instead, the table tunes other thresholds and changes the suggestions for short
    texts; that belongs with a change of the detector, not with its measure."""
    directories = collections.defaultdict(set)
    for d in docs:
        directories[d.language].add((d.package, d.directory))
    kept = []
    for d in docs:
        if len(directories[d.language]) >= 20:
            key = d.package + "/" + d.directory
        else:
            key = d.path
        if stable_hash(key) % 100 >= SHIPPED_HELD_OUT_PERCENT:
            kept.append(d)
    return kept


def extract_features(docs, tool, first_lines=0):
    args = [tool] + (["--first-lines", str(first_lines)] if first_lines else [])
    data = "".join(d.path + "\n" for d in docs).encode("utf-8", "surrogateescape")
    out = subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout
    lines = out.decode("ascii").split("\n")
    return [tuple(int(h, 16) for h in line.split()) for line in lines[: len(docs)]]


def train(docs, languages):
    """Per-language log shares of each candidate feature, and the features kept."""
    index = {name: i for i, name in enumerate(languages)}
    # Counts per (language, package), then shares weighted by package size up to a cap.
    counts = collections.defaultdict(collections.Counter)
    files = collections.Counter()
    by_directory = collections.defaultdict(set)
    for d in docs:
        key = (d.language, d.package)
        counts[key].update(d.features)
        files[key] += 1
        by_directory[(d.package, d.directory)].update(d.features)
    # A feature seen in fewer than three directories is some project's own name.
    directories = collections.Counter()
    for key in sorted(by_directory):
        directories.update(by_directory[key])
    by_directory.clear()
    candidates = sorted(f for f, n in directories.items() if n >= 3)
    share = {f: [0.0] * len(languages) for f in candidates}
    for language in languages:
        keys = sorted(k for k in counts if k[0] == language)
        weights = [min(files[k], PACKAGE_WEIGHT_CAP) for k in keys]
        total_weight = float(sum(weights)) or 1.0
        c = index[language]
        for key, weight in zip(keys, weights):
            counter = counts[key]
            total = float(sum(counter.values())) or 1.0
            for f, n in counter.items():
                row = share.get(f)
                if row is not None:
                    row[c] += weight / total_weight * n / total
    # Keep the features that tell languages apart best: their share's divergence from the
    # mean share, summed over the languages.
    scored = []
    for f in candidates:
        row = share[f]
        mean = sum(row) / len(row) + SMOOTHING
        info = sum((p + SMOOTHING) * math.log((p + SMOOTHING) / mean) for p in row)
        scored.append((-info, f))
    scored.sort()
    kept = sorted(f for _, f in scored[:MAX_FEATURES])
    logs = {}
    for f in kept:
        logs[f] = [math.log(p + SMOOTHING) for p in share[f]]
    return kept, logs


def quantise(kept, logs, languages):
    """Entries relative to each feature's median, the smallest dropped to fit the budget."""
    rows = []
    for f in kept:
        row = logs[f]
        median = sorted(row)[len(row) // 2]
        entries = []
        for c, value in enumerate(row):
            w = int(round((value - median) * WEIGHT_SCALE))
            w = max(-127, min(127, w))
            if w != 0:
                entries.append((c, w))
        rows.append(entries)
    limit = 1
    while sum(sum(1 for _, w in e if abs(w) >= limit) for e in rows) > MAX_ENTRIES:
        limit += 1
    return [[(c, w) for c, w in e if abs(w) >= limit] for e in rows], limit


def score(features, table):
    lookup, rows, n_languages = table
    scores = [0] * n_languages
    known = 0
    for f in features:
        i = lookup.get(f)
        if i is None:
            continue
        known += 1
        for c, w in rows[i]:
            scores[c] += w
    return scores, known


def lead(features, table, plain_index):
    """The best-scoring language of a text, its margin over plain text and its known features."""
    scores, known = score(features, table)
    best = max(range(len(scores)), key=lambda c: (scores[c], -c))
    return best, scores[best] - scores[plain_index], known


def predict(scored, languages, plain_index, thresholds):
    min_features, min_margin, min_per_feature = thresholds
    best, margin, known = scored
    if known < min_features or best == plain_index:
        return None
    if margin < min_margin or int(margin / known) < min_per_feature:
        return None
    return languages[best]


def tune(dev, table, languages, plain_index):
    """Thresholds that keep wrong claims on plain text low at the least cost in accuracy."""
    # The scores do not depend on the thresholds: computed once per text.
    scored = [lead(d.features, table, plain_index) for d in dev]
    best = None
    for min_features in (3, 5, 8):
        for min_margin in (0, 20, 40, 80):
            for per_feature in (0, 1, 2, 3, 4, 6):
                thresholds = (min_features, min_margin, per_feature)
                right = wrong_plain = plain = code = 0
                for d, text_score in zip(dev, scored):
                    guess = predict(text_score, languages, plain_index, thresholds)
                    if d.language == PLAIN:
                        plain += 1
                        wrong_plain += guess is not None
                    else:
                        code += 1
                        right += guess == d.language
                accuracy = right / max(code, 1)
                claims = wrong_plain / max(plain, 1)
                value = accuracy - 3.0 * max(0.0, claims - 0.03)
                if best is None or value > best[0] + 1e-9:
                    best = (value, thresholds, accuracy, claims)
    return best


def language_bytes(entries):
    """A feature's languages: their indexes when few, else a 48-bit set (low byte first)."""
    if len(entries) <= LANGUAGE_SET_BYTES:
        return [c for c, _ in entries]
    bits = 0
    for c, _ in entries:
        bits |= 1 << c
    return [(bits >> (8 * i)) & 0xFF for i in range(LANGUAGE_SET_BYTES)]


def write_table(out, languages, kept, rows, thresholds):
    assert len(languages) <= 8 * LANGUAGE_SET_BYTES
    bucket_bits = 10
    residue_bits = 16
    residue_shift = 32 - bucket_bits - residue_bits
    # Per bucket, where its first feature's entries and language bytes start.
    buckets = [0] * ((1 << bucket_bits) + 1)
    bucket_entries = [0] * ((1 << bucket_bits) + 1)
    bucket_language_bytes = [0] * ((1 << bucket_bits) + 1)
    language_data = []
    for f, entries in zip(kept, rows):
        bucket = (f >> (32 - bucket_bits)) + 1
        buckets[bucket] += 1
        bucket_entries[bucket] += len(entries)
        encoded = language_bytes(entries)
        bucket_language_bytes[bucket] += len(encoded)
        language_data += encoded
    for i in range(1, len(buckets)):
        buckets[i] += buckets[i - 1]
        bucket_entries[i] += bucket_entries[i - 1]
        bucket_language_bytes[i] += bucket_language_bytes[i - 1]
    # A feature is found by its bucket and the hash bits below the bucket's; two kept features
    # that share those bits could not be told apart.
    prefixes = [f >> residue_shift for f in kept]
    assert prefixes == sorted(prefixes) and len(set(prefixes)) == len(prefixes)
    residues = [p & ((1 << residue_bits) - 1) for p in prefixes]
    counts = [len(entries) for entries in rows]
    assert max(counts) < 256 and bucket_entries[-1] < 65536 and len(language_data) < 65536
    names = ['""' if name == PLAIN else '"%s"' % name for name in languages]

    def array(kind, name, values, per_line):
        lines = ["constexpr std::array<%s, %d> %s = {" % (kind, len(values), name)]
        for i in range(0, len(values), per_line):
            lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
        lines.append("};")
        return lines

    text = [
        "// Generated by scripts/train-detector.sh; do not edit.",
        "// @file The trained token table: %d languages, %d features, %d entries."
        % (len(languages), len(kept), bucket_entries[-1]),
        '#include "detect/token_table.h"',
        "",
        "#include <array>",
        "#include <cstdint>",
        "#include <string_view>",
        "",
        "namespace glyphora::detect {",
        "namespace {",
        "",
        "// clang-format off",
    ]
    text += array("std::string_view", "LANGUAGES", names, 6)
    text += array("std::uint16_t", "RESIDUES", ["0x%04x" % r for r in residues], 12)
    text += array("std::uint16_t", "BUCKETS", buckets, 16)
    text += array("std::uint16_t", "BUCKET_ENTRIES", bucket_entries, 16)
    text += array("std::uint16_t", "BUCKET_LANGUAGE_BYTES", bucket_language_bytes, 16)
    text += array("std::uint8_t", "ENTRY_COUNTS", counts, 24)
    text += array("std::uint8_t", "ENTRY_LANGUAGES", language_data, 24)
    text += array("std::int8_t", "ENTRY_WEIGHTS", [w for e in rows for _, w in e], 20)
    text += [
        "",
        "} // namespace",
        "",
        "const TokenTable TOKEN_TABLE = {",
        "    LANGUAGES, RESIDUES, BUCKETS, BUCKET_ENTRIES, BUCKET_LANGUAGE_BYTES,",
        "    ENTRY_COUNTS, ENTRY_LANGUAGES, ENTRY_WEIGHTS, %d, %d, %d, %d,"
        % ((WEIGHT_SCALE,) + tuple(thresholds)),
        "};",
        "// clang-format on",
        "",
        "} // namespace glyphora::detect",
        "",
    ]
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(text))


def first_lines(path, count):
    with open(path, "rb") as f:
        data = f.read(65536)
    parts = data.split(b"\n")
    return b"\n".join(parts[:count]) + (b"\n" if len(parts) > count else b"")


def middle_lines(path, count, key):
    """`count` consecutive lines from a place that a hash of `key` picks: what a paste from
    the middle of a file looks like. The whole file when it is no longer than that."""
    with open(path, "rb") as f:
        data = f.read(1 << 22)
    parts = data.split(b"\n")
    if parts and parts[-1] == b"":
        parts.pop()
    if len(parts) <= count:
        return data
    start = stable_hash("middle:" + key) % (len(parts) - count + 1)
    return b"\n".join(parts[start:start + count]) + b"\n"


def run_tool(tool, paths, ranked=False):
    """The tool's answer for each path: its name or None, or with `ranked` its list of names."""
    out = []
    for i in range(0, len(paths), 500):
        chunk = paths[i:i + 500]
        result = subprocess.run([tool] + (["--ranked"] if ranked else []) + chunk,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                check=True).stdout.decode("utf-8", "surrogateescape")
        for line, path in zip(result.split("\n"), chunk):
            names = [n for n in line[len(path) + 1:].split("\t") if n != "-"]
            out.append(names if ranked else (names[0] if names else None))
    return out


def percent(part, whole):
    return "%.1f%%" % (100.0 * part / whole) if whole else "-"


def most_often(counter, limit=3):
    ranked = sorted(counter.items(), key=lambda x: (-x[1], x[0]))[:limit]
    return ", ".join("%s %d" % item for item in ranked)


MODES = ("whole", "first 10 lines", "10 lines from the middle")


def report_sources(docs, answers, ranked, languages):
    """The leave-source-out table: per language, how often each mode names it, how often a
    whole file has it among its ranked names, and how often a name given in each mode is
    right."""
    print()
    print("Leave-source-out accuracy through glyphora-detect: %d files, %d sources, %d folds"
          % (len(docs), len({d.package for d in docs}), FOLDS))
    print()
    # A language whose files all lie in one fold is scored by a table that never saw it.
    print("| language | held-out files | sources (folds) | whole files | among the ranked (whole) "
          "| first 10 lines | 10 lines from the middle | precision (whole / first 10 / middle) "
          "| most often instead (whole) |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---|")

    def spread(items):
        return "%d (%d)" % (len({docs[i].package for i in items}),
                            len({docs[i].fold for i in items}))

    modes = range(len(MODES))
    claims = [collections.Counter(a[m] for a in answers if a[m]) for m in modes]
    totals = [0] * len(MODES)
    ranked_total = 0
    for language in languages:
        if language == PLAIN:
            continue
        items = [i for i, d in enumerate(docs) if d.language == language]
        if not items:
            continue
        right = [sum(answers[i][m] == language for i in items) for m in modes]
        for m in modes:
            totals[m] += right[m]
        among = sum(language in ranked[i] for i in items)
        ranked_total += among
        wrong = collections.Counter(answers[i][0] or "-" for i in items
                                    if answers[i][0] != language)
        print("| %s | %d | %s | %s | %s | %s | %s | %s | %s |" % (
            language, len(items), spread(items),
            percent(right[0], len(items)), percent(among, len(items)),
            percent(right[1], len(items)),
            percent(right[2], len(items)),
            " / ".join(percent(right[m], claims[m][language]) for m in modes),
            most_often(wrong)))
    code_items = [i for i, d in enumerate(docs) if d.language != PLAIN]
    code = len(code_items)
    given = [sum(claims[m].values()) for m in modes]
    print("| **all languages** | %d | %s | **%s** | %s | **%s** | **%s** | %s | |" % (
        code, spread(code_items), percent(totals[0], code), percent(ranked_total, code),
        percent(totals[1], code), percent(totals[2], code),
        " / ".join(percent(totals[m], given[m]) for m in modes)))
    plain = [i for i, d in enumerate(docs) if d.language == PLAIN]
    wrong = [sum(answers[i][m] is not None for i in plain) for m in modes]
    claimed = collections.Counter(answers[i][0] for i in plain if answers[i][0])
    print("| Normal text: a language given (wrong) | %d | %s | %s | | %s | %s | | %s |" % (
        len(plain), spread(plain), percent(wrong[0], len(plain)),
        percent(wrong[1], len(plain)), percent(wrong[2], len(plain)), most_often(claimed, 5)))


def paste_set():
    """(language, path) of every paste, sorted; "none" holds the plain-text ones."""
    pastes = []
    for language in sorted(os.listdir(PASTES)):
        folder = os.path.join(PASTES, language)
        label = PLAIN if language == PASTE_PLAIN else language
        for base in sorted(os.listdir(folder)):
            pastes.append((label, os.path.join(folder, base)))
    return pastes


def report_pastes(pastes, answers, ranked):
    print()
    print("Paste set through glyphora-detect: %d pastes (%s)" % (len(pastes), PASTES))
    print()
    print("| language | pastes | named right | among the ranked | precision "
          "| most often instead |")
    print("|---|---:|---:|---:|---:|---|")
    claims = collections.Counter(a for a in answers if a)
    right_total = ranked_total = code = 0
    for language in sorted({label for label, _ in pastes} - {PLAIN}):
        items = [i for i, (label, _) in enumerate(pastes) if label == language]
        right = sum(answers[i] == language for i in items)
        among = sum(language in ranked[i] for i in items)
        right_total += right
        ranked_total += among
        code += len(items)
        wrong = collections.Counter(answers[i] or "-" for i in items if answers[i] != language)
        print("| %s | %d | %s | %s | %s | %s |" % (
            language, len(items), percent(right, len(items)), percent(among, len(items)),
            percent(right, claims[language]), most_often(wrong)))
    print("| **all languages** | %d | **%s** | %s | %s | |" % (
        code, percent(right_total, code), percent(ranked_total, code),
        percent(right_total, sum(claims.values()))))
    plain = [i for i, (label, _) in enumerate(pastes) if label == PLAIN]
    given = [i for i in plain if answers[i]]
    print("| Normal text: a language given (wrong) | %d | %s | | | %s |" % (
        len(plain), percent(len(given), len(plain)),
        ", ".join("%s as %s" % (os.path.basename(pastes[i][1]), answers[i]) for i in given)))


def fit_table(docs, languages, plain_index):
    """A table learnt from `docs`: thresholds tuned on a fifth of them with a table learnt from
    the rest, then the table learnt from all of them."""
    dev = [d for d in docs if stable_hash("dev" + d.path) % 5 == 0]
    fit = [d for d in docs if stable_hash("dev" + d.path) % 5 != 0]
    kept, logs = train(fit, languages)
    rows, _ = quantise(kept, logs, languages)
    table = ({f: i for i, f in enumerate(kept)}, rows, len(languages))
    _, thresholds, accuracy, claims = tune(dev, table, languages, plain_index)
    kept, logs = train(docs, languages)
    rows, limit = quantise(kept, logs, languages)
    print("  thresholds %s (development accuracy %.1f%%, plain-text claims %.1f%%); "
          "%d features, %d entries (|weight| >= %d)"
          % (thresholds, 100 * accuracy, 100 * claims, len(kept), sum(len(e) for e in rows),
             limit))
    return kept, rows, thresholds


def write_snippets(docs, corpus):
    """Each file's first ten lines and ten lines from its middle, as files for the tool."""
    paths = ([], [])
    for kind in ("first", "middle"):
        os.makedirs(os.path.join(corpus, "snippets", kind), exist_ok=True)
    for i, d in enumerate(docs):
        key = os.path.relpath(d.path, corpus)
        for kind, data, out in (("first", first_lines(d.path, SNIPPET_LINES), paths[0]),
                                ("middle", middle_lines(d.path, SNIPPET_LINES, key), paths[1])):
            target = os.path.join(corpus, "snippets", kind, "%05d" % i)
            with open(target, "wb") as f:
                f.write(data)
            out.append(target)
    return paths


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", required=True)
    parser.add_argument("--corpus", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--build", default="build/detect-train")
    parser.add_argument("--evaluate-only", action="store_true",
                        help="score the committed table on the paste set; train nothing")
    args = parser.parse_args()

    def build(directory, table=None):
        options = ["-DGLYPHORA_DETECT_TOKEN_TABLE=" + os.path.abspath(table)] if table else []
        subprocess.run(["cmake", "-S", ".", "-B", directory, "-DCMAKE_BUILD_TYPE=Release",
                        "-DGLYPHORA_SANITIZERS=OFF"] + options, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", directory, "-j", "4", "--target",
                        "glyphora_detect_tool", "detect_features"], check=True,
                       stdout=subprocess.DEVNULL)
        return os.path.join(directory, "bin", "glyphora-detect")

    pastes = paste_set()
    if args.evaluate_only:
        score_pastes(pastes, build(args.build), args.corpus)
        return

    build(args.build)  # for detect-features
    packages = read_sources(args.sources)
    docs = collect(packages, args.corpus)
    print("corpus: %d files from %d packages" % (len(docs), len(packages)))
    features_tool = os.path.join(args.build, "bin", "detect-features")
    for d, features in zip(docs, extract_features(docs, features_tool)):
        d.features = features
    languages = [PLAIN] + sorted({d.language for d in docs} - {PLAIN})
    plain_index = 0
    counts = collections.Counter(d.language for d in docs)
    print("files per language:", ", ".join("%s %d" % (name, counts[name]) for name in languages))

    # Each fold is scored by a tool whose table never saw the fold's sources; the rules are
    # the committed ones.
    snippets = write_snippets(docs, args.corpus)
    fold_table = os.path.join(args.corpus, "fold-table.cpp")
    answers = [None] * len(docs)
    ranked = [None] * len(docs)
    for fold in range(FOLDS):
        held = [i for i, d in enumerate(docs) if d.fold == fold]
        print("fold %d: %d files held out from %d sources" % (
            fold, len(held), len({docs[i].package for i in held})))
        kept, rows, thresholds = fit_table([d for d in docs if d.fold != fold], languages,
                                           plain_index)
        write_table(fold_table, languages, kept, rows, thresholds)
        fold_tool = build(args.build + "-fold", fold_table)
        whole = run_tool(fold_tool, [docs[i].path for i in held], ranked=True)
        modes = [[names[0] if names else None for names in whole],
                 run_tool(fold_tool, [snippets[0][i] for i in held]),
                 run_tool(fold_tool, [snippets[1][i] for i in held])]
        for k, i in enumerate(held):
            answers[i] = tuple(mode[k] for mode in modes)
            ranked[i] = whole[k]
    with open(os.path.join(args.corpus, "leave-source-out.tsv"), "w", encoding="utf-8",
              errors="surrogateescape") as f:
        for d, a, names in zip(docs, answers, ranked):
            f.write("%s\t%d\t%s\t%s\t%s\t%s\n" % (d.language, d.fold,
                                                    "\t".join(n or "-" for n in a),
                                                    ",".join(names) or "-", d.package, d.path))

    print("committed table:")
    kept, rows, thresholds = fit_table(shipped_training_docs(docs), languages, plain_index)
    write_table(args.out, languages, kept, rows, thresholds)
    report_sources(docs, answers, ranked, languages)
    score_pastes(pastes, build(args.build), args.corpus)


def score_pastes(pastes, detect_tool, corpus):
    ranked = run_tool(detect_tool, [path for _, path in pastes], ranked=True)
    answers = [names[0] if names else None for names in ranked]
    os.makedirs(corpus, exist_ok=True)
    with open(os.path.join(corpus, "pastes.tsv"), "w", encoding="utf-8") as f:
        for (label, path), names in zip(pastes, ranked):
            f.write("%s\t%s\t%s\n" % (label, ",".join(names) or "-", path))
    report_pastes(pastes, answers, ranked)


if __name__ == "__main__":
    main()
