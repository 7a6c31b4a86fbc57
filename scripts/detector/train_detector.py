#!/usr/bin/env python3
# @file Trains the detector's token table from the fetched packages (see train-detector.sh).
#
# Labels files by extension, file name or content, within the languages each package is listed
# for (plus plain text from any package's documentation). Holds out whole directories, chosen by
# a hash of their path, so that held-out files are never neighbours of training files. Learns a
# naive Bayes model over the presence of features, where each package weighs by its file count
# up to a cap so that one large package cannot teach its own identifiers as a language's.
# Writes the table, builds the real tool, and scores the held-out part through it: whole files,
# their first ten lines, and plain text's wrong claims. Deterministic: no clocks, no random
# state, every walk sorted.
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
HELD_OUT_PERCENT = 20
MIN_BYTES = 40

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
    __slots__ = ("path", "package", "language", "directory", "held_out", "features")

    def __init__(self, path, package, language, directory):
        self.path = path
        self.package = package
        self.language = language
        self.directory = directory
        self.held_out = False
        self.features = ()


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
            if "/node_modules" in directory:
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


def split(docs):
    """Holds out whole directories; a language with too few directories is split by file."""
    directories = collections.defaultdict(set)
    for d in docs:
        directories[d.language].add((d.package, d.directory))
    for d in docs:
        if len(directories[d.language]) >= 20:
            key = d.package + "/" + d.directory
        else:
            key = d.path
        d.held_out = stable_hash(key) % 100 < HELD_OUT_PERCENT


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


def predict(features, table, languages, plain_index, thresholds):
    min_features, min_margin, min_per_feature = thresholds
    scores, known = score(features, table)
    if known < min_features:
        return None
    best = max(range(len(scores)), key=lambda c: (scores[c], -c))
    if best == plain_index:
        return None
    margin = scores[best] - scores[plain_index]
    if margin < min_margin or int(margin / known) < min_per_feature:
        return None
    return languages[best]


def tune(dev, table, languages, plain_index):
    """Thresholds that keep wrong claims on plain text low at the least cost in accuracy."""
    best = None
    for min_features in (3, 5, 8):
        for min_margin in (0, 20, 40, 80):
            for per_feature in (0, 1, 2, 3, 4, 6):
                thresholds = (min_features, min_margin, per_feature)
                right = wrong_plain = plain = code = 0
                for d in dev:
                    guess = predict(d.features, table, languages, plain_index, thresholds)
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


def run_tool(tool, paths):
    out = []
    for i in range(0, len(paths), 500):
        chunk = paths[i:i + 500]
        result = subprocess.run([tool] + chunk, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                check=True).stdout.decode("utf-8", "surrogateescape")
        for line in result.split("\n"):
            if line:
                out.append(line.rsplit("\t", 1)[1])
    return [None if name == "-" else name for name in out]


def report(held, whole, snippet, languages):
    print()
    print("Held-out accuracy through glyphora-detect (%d files)" % len(held))
    print("%-20s %6s %12s %12s   %s" % ("language", "files", "whole", "first 10",
                                         "most often instead (whole)"))
    totals = [0, 0, 0]
    for language in languages:
        if language == PLAIN:
            continue
        items = [i for i, d in enumerate(held) if d.language == language]
        if not items:
            print("%-20s %6d %12s %12s" % (language, 0, "-", "-"))
            continue
        right_whole = sum(whole[i] == language for i in items)
        right_snip = sum(snippet[i] == language for i in items)
        totals[0] += len(items)
        totals[1] += right_whole
        totals[2] += right_snip
        wrong = collections.Counter(whole[i] or "-" for i in items if whole[i] != language)
        instead = ", ".join("%s %d" % item for item in sorted(wrong.items(),
                                                              key=lambda x: (-x[1], x[0]))[:3])
        print("%-20s %6d %11.1f%% %11.1f%%   %s" % (language, len(items),
                                                   100.0 * right_whole / len(items),
                                                   100.0 * right_snip / len(items), instead))
    print("%-20s %6d %11.1f%% %11.1f%%" % ("all languages", totals[0],
                                          100.0 * totals[1] / max(totals[0], 1),
                                          100.0 * totals[2] / max(totals[0], 1)))
    plain = [i for i, d in enumerate(held) if d.language == PLAIN]
    wrong_whole = sum(whole[i] is not None for i in plain)
    wrong_snip = sum(snippet[i] is not None for i in plain)
    claimed = collections.Counter(whole[i] for i in plain if whole[i] is not None)
    print("%-20s %6d %11.1f%% %11.1f%%   wrong claims (a language given): %s" % (
        "Normal text", len(plain), 100.0 * wrong_whole / max(len(plain), 1),
        100.0 * wrong_snip / max(len(plain), 1),
        ", ".join("%s %d" % item for item in sorted(claimed.items()))))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", required=True)
    parser.add_argument("--corpus", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--build", default="build/detect-train")
    parser.add_argument("--evaluate-only", action="store_true",
                        help="score the committed table without training a new one")
    args = parser.parse_args()

    def build():
        subprocess.run(["cmake", "-S", ".", "-B", args.build, "-DCMAKE_BUILD_TYPE=Release",
                        "-DGLYPHORA_SANITIZERS=OFF"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", args.build, "-j", "4", "--target",
                        "glyphora_detect_tool", "detect_features"], check=True,
                       stdout=subprocess.DEVNULL)

    build()
    features_tool = os.path.join(args.build, "bin", "detect-features")
    detect_tool = os.path.join(args.build, "bin", "glyphora-detect")

    packages = read_sources(args.sources)
    docs = collect(packages, args.corpus)
    split(docs)
    print("corpus: %d files from %d packages" % (len(docs), len(packages)))
    if not args.evaluate_only:
        for d, features in zip(docs, extract_features(docs, features_tool)):
            d.features = features

    languages = [PLAIN] + sorted({d.language for d in docs} - {PLAIN})
    plain_index = 0
    train_docs = [d for d in docs if not d.held_out]
    held = [d for d in docs if d.held_out]
    counts = collections.Counter(d.language for d in train_docs)
    print("training files per language:", ", ".join(
        "%s %d" % (name, counts[name]) for name in languages))

    if args.evaluate_only:
        evaluate(args, held, languages, build, detect_tool)
        return

    # Thresholds are tuned on a part of the training set, then the table is learnt from all of
    # it; the held-out part is only scored.
    dev = [d for d in train_docs if stable_hash("dev" + d.path) % 5 == 0]
    fit = [d for d in train_docs if stable_hash("dev" + d.path) % 5 != 0]
    kept, logs = train(fit, languages)
    rows, _ = quantise(kept, logs, languages)
    table = ({f: i for i, f in enumerate(kept)}, rows, len(languages))
    value, thresholds, accuracy, claims = tune(dev, table, languages, plain_index)
    print("thresholds %s: development accuracy %.1f%%, plain-text claims %.1f%%"
          % (thresholds, 100 * accuracy, 100 * claims))

    kept, logs = train(train_docs, languages)
    rows, limit = quantise(kept, logs, languages)
    print("table: %d features, %d entries (|weight| >= %d)"
          % (len(kept), sum(len(e) for e in rows), limit))
    write_table(args.out, languages, kept, rows, thresholds)

    evaluate(args, held, languages, build, detect_tool)


def evaluate(args, held, languages, build, detect_tool):
    build()
    snippets = []
    snippet_dir = os.path.join(args.corpus, "snippets")
    os.makedirs(snippet_dir, exist_ok=True)
    for i, d in enumerate(held):
        target = os.path.join(snippet_dir, "%05d" % i)
        data = first_lines(d.path, 10)
        with open(target, "wb") as f:
            f.write(data)
        snippets.append(target)
    whole = run_tool(detect_tool, [d.path for d in held])
    snippet = run_tool(detect_tool, snippets)
    with open(os.path.join(args.corpus, "held-out.tsv"), "w", encoding="utf-8",
              errors="surrogateescape") as f:
        for d, w, n in zip(held, whole, snippet):
            f.write("%s\t%s\t%s\t%s\n" % (d.language, w or "-", n or "-", d.path))
    report(held, whole, snippet, languages)


if __name__ == "__main__":
    main()
