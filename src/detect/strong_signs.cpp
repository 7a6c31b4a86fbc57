// @file The strong signs: each a linear scan of the text that either names a language or not.
#include "detect/strong_signs.h"

#include "detect/confusions.h"
#include "detect/json_check.h"
#include "detect/languages.h"
#include "detect/text_scan.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace glyphora::detect {
namespace {

// Names the language of a text, or finds that it is plain data, from evidence that is hard to
// mistake. Some entry points judge the text in one call: the interpreter line, the editors' mode
// lines, the first bytes. The others are fed line by line: an add function updates counters and
// flags in a struct the caller keeps, and a second function turns these into a verdict at the end.
// Lines must come in file order, since a fence, a rule head or an open block comment carries over
// to the next line. An empty view means that no language was found, and `steps` grows with the
// bytes read.
struct NameToLanguage {
    std::string_view name;
    std::string_view language;
};

// Interpreters, without their version suffix.
constexpr std::array INTERPRETERS = {
    NameToLanguage{"python", PYTHON},
    NameToLanguage{"pypy", PYTHON},
    NameToLanguage{"sh", SHELL},
    NameToLanguage{"bash", SHELL},
    NameToLanguage{"zsh", SHELL},
    NameToLanguage{"dash", SHELL},
    NameToLanguage{"ksh", SHELL},
    NameToLanguage{"mksh", SHELL},
    NameToLanguage{"ash", SHELL},
    NameToLanguage{"tclsh", TCL},
    NameToLanguage{"wish", TCL},
    NameToLanguage{"expect", TCL},
    NameToLanguage{"jimsh", TCL},
    NameToLanguage{"perl", PERL},
    NameToLanguage{"php", PHP},
    NameToLanguage{"ruby", RUBY},
    NameToLanguage{"jruby", RUBY},
    NameToLanguage{"node", JAVASCRIPT},
    NameToLanguage{"nodejs", JAVASCRIPT},
    NameToLanguage{"deno", JAVASCRIPT},
    NameToLanguage{"ts-node", TYPESCRIPT},
    NameToLanguage{"Rscript", R},
    NameToLanguage{"lua", LUA},
    NameToLanguage{"luajit", LUA},
    NameToLanguage{"pwsh", POWERSHELL},
    NameToLanguage{"powershell", POWERSHELL},
    NameToLanguage{"make", MAKEFILE},
    NameToLanguage{"gmake", MAKEFILE},
    NameToLanguage{"guile", SCHEME},
    NameToLanguage{"csi", SCHEME},
    NameToLanguage{"sbcl", LISP},
    NameToLanguage{"clisp", LISP},
    NameToLanguage{"emacs", LISP},
    NameToLanguage{"octave", MATLAB},
    NameToLanguage{"escript", ERLANG},
    NameToLanguage{"rdmd", D},
    NameToLanguage{"cmake", CMAKE},
};

// vim 'filetype' and emacs mode names, lower case.
constexpr std::array MODE_NAMES = {
    NameToLanguage{"python", PYTHON},
    NameToLanguage{"sh", SHELL},
    NameToLanguage{"bash", SHELL},
    NameToLanguage{"zsh", SHELL},
    NameToLanguage{"shell-script", SHELL},
    NameToLanguage{"tcl", TCL},
    NameToLanguage{"perl", PERL},
    NameToLanguage{"cperl", PERL},
    NameToLanguage{"ruby", RUBY},
    NameToLanguage{"c", C},
    NameToLanguage{"cpp", CPP},
    NameToLanguage{"c++", CPP},
    NameToLanguage{"cs", CSHARP},
    NameToLanguage{"csharp", CSHARP},
    NameToLanguage{"java", JAVA},
    NameToLanguage{"html", HTML},
    NameToLanguage{"xml", XML},
    NameToLanguage{"nxml", XML},
    NameToLanguage{"make", MAKEFILE},
    NameToLanguage{"makefile", MAKEFILE},
    NameToLanguage{"pascal", PASCAL},
    NameToLanguage{"dosbatch", BATCH},
    NameToLanguage{"bat", BATCH},
    NameToLanguage{"dosini", INI},
    NameToLanguage{"conf-windows", INI},
    NameToLanguage{"sql", SQL},
    NameToLanguage{"css", CSS},
    NameToLanguage{"lua", LUA},
    NameToLanguage{"tex", TEX},
    NameToLanguage{"plaintex", TEX},
    NameToLanguage{"plain-tex", TEX},
    NameToLanguage{"latex", LATEX},
    NameToLanguage{"f90", FORTRAN_FREE},
    NameToLanguage{"lisp", LISP},
    NameToLanguage{"emacs-lisp", LISP},
    NameToLanguage{"common-lisp", LISP},
    NameToLanguage{"scheme", SCHEME},
    NameToLanguage{"asm", ASSEMBLY},
    NameToLanguage{"diff", DIFF},
    NameToLanguage{"jproperties", PROPERTIES},
    NameToLanguage{"conf-javaprop", PROPERTIES},
    NameToLanguage{"postscr", POSTSCRIPT},
    NameToLanguage{"ps", POSTSCRIPT},
    NameToLanguage{"nsis", NSIS},
    NameToLanguage{"verilog", VERILOG},
    NameToLanguage{"systemverilog", VERILOG},
    NameToLanguage{"vhdl", VHDL},
    NameToLanguage{"matlab", MATLAB},
    NameToLanguage{"octave", MATLAB},
    NameToLanguage{"cmake", CMAKE},
    NameToLanguage{"yaml", YAML},
    NameToLanguage{"d", D},
    NameToLanguage{"ps1", POWERSHELL},
    NameToLanguage{"powershell", POWERSHELL},
    NameToLanguage{"r", R},
    NameToLanguage{"ess-r", R},
    NameToLanguage{"json", JSON},
    NameToLanguage{"javascript", JAVASCRIPT},
    NameToLanguage{"js", JAVASCRIPT},
    NameToLanguage{"erlang", ERLANG},
    NameToLanguage{"rust", RUST},
    NameToLanguage{"typescript", TYPESCRIPT},
    NameToLanguage{"go", GO},
    NameToLanguage{"toml", TOML},
    NameToLanguage{"markdown", MARKDOWN},
    NameToLanguage{"objc", OBJECTIVE_C},
    NameToLanguage{"objective-c", OBJECTIVE_C},
    NameToLanguage{"php", PHP},
};

template <std::size_t N>
std::string_view lookUp(const std::array<NameToLanguage, N>& table, std::string_view name,
                        bool ignoreCase) {
    // Walks the table from the top, so the first of two equal names would win. Interpreters are
    // compared exactly, as "Rscript" has a capital; editor modes are compared without case, so
    // "Python" finds "python". An unknown or empty name gives an empty view.
    for (const NameToLanguage& entry : table) {
        if (ignoreCase ? equalsNoCase(name, entry.name) : name == entry.name) {
            return entry.language;
        }
    }
    return {};
}

// A UTF-8 byte order mark takes three bytes at the very start. Callers that test what a text
// starts with drop it first, or "#!" and "<?xml" would sit at offset 3 and be missed.
std::string_view skipBom(std::string_view text) {
    return startsWith(text, "\xEF\xBB\xBF") ? text.substr(3) : text;
}

// The next blank-separated word of `s`, removed from it.
std::string_view takeWord(std::string_view& s) {
    // From "  env python3 -u" this returns "env" and leaves " python3 -u"; the next call drops the
    // blank. When nothing but blanks is left, the word is empty, which callers use as the sign
    // that the line has ended.
    s = trimStart(s);
    std::size_t n = 0;
    while (n < s.size() && !isBlank(s[n])) {
        ++n;
    }
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

// "/usr/bin/python3" gives "python3", a name without a slash comes back whole, and a path that
// ends in a slash gives an empty name, which no table holds.
std::string_view baseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A shell script's "exec INTERPRETER ..." line near its top, as in the trick that restarts a
// script under tclsh: "#!/bin/sh", "# the next line restarts with tclsh \", "exec tclsh "$0"".
std::string_view execLanguage(std::string_view text, std::uint64_t& steps) {
    // The hand-over stands near the top, so twenty lines bound the work on a long shell script.
    const std::string_view head = firstLines(text, 20);
    steps += head.size();
    LineReader lines(head, steps);
    std::string_view line;
    while (lines.next(line)) {
        std::string_view rest = trimStart(line);
        if (!startsWith(rest, "exec ")) {
            continue;
        }
        rest.remove_prefix(5);
        const std::string_view language = interpreterLanguage(baseName(takeWord(rest)));
        // An "exec bash" tells the caller no more than the shebang did, and an unknown program
        // tells nothing, so the search goes on to later lines in both cases. From "exec tclsh
        // "$0"" the word is "tclsh" and the result is TCL.
        if (!language.empty() && language != SHELL) {
            return language;
        }
    }
    return {};
}

// One line's "-*- ... -*-" part, emacs' file variables.
std::string_view emacsMode(std::string_view line, std::uint64_t& steps) {
    const std::size_t open = findFrom(line, "-*-", 0, steps);
    if (open == std::string_view::npos) {
        return {};
    }
    // The search for the closing mark starts behind the opening one's three bytes, so that both
    // marks cannot share bytes. A line with a single mark has no mode.
    const std::size_t close = findFrom(line, "-*-", open + 3, steps);
    if (close == std::string_view::npos) {
        return {};
    }
    std::string_view vars = trim(line.substr(open + 3, close - open - 3));
    // Without a colon the whole part is the mode's name, as in "-*- tcl -*-". With one it is a
    // list of variables, which the steps below search for "mode:".
    if (findFrom(vars, ':', 0, steps) == std::string_view::npos) {
        return lookUp(MODE_NAMES, vars, true);
    }
    // Only Emacs Lisp files set this variable; they rarely name their mode.
    if (containsNoCase(vars, "lexical-binding:", steps)) {
        return LISP;
    }
    // "mode: X; other: Y"
    steps += vars.size();
    for (std::size_t i = 0; i + 5 <= vars.size(); ++i) {
        // "mode:" must start the list or follow a blank or a semicolon, so that a longer variable
        // name ending in "mode:" does not match.
        if (startsWithNoCase(vars.substr(i), "mode:") &&
            (i == 0 || vars[i - 1] == ' ' || vars[i - 1] == ';')) {
            std::string_view value = trimStart(vars.substr(i + 5));
            const std::size_t end = value.find_first_of("; \t");
            // From "mode: Tcl; tab-width: 4" the value is cut at the semicolon to "Tcl". The first
            // "mode:" decides: if its name is not in the table, the result is empty and no later
            // one is tried.
            return lookUp(MODE_NAMES, value.substr(0, end), true);
        }
    }
    return {};
}

// A vim modeline's filetype: "vim: set ft=python:", "vim: syntax=tcl".
std::string_view vimFileType(std::string_view line, std::uint64_t& steps) {
    for (const std::string_view marker : {"vim:", "vi:", "ex:", "Vim:"}) {
        const std::size_t at = findFrom(line, marker, 0, steps);
        // Words such as "index:" end in a marker's letters. The marker counts only at the line's
        // start, after a blank or after a byte that comment openers end in. Just the first
        // occurrence of each marker is tested.
        if (at == std::string_view::npos ||
            (at > 0 && !isBlank(line[at - 1]) && line[at - 1] != '#' && line[at - 1] != '*' &&
             line[at - 1] != '/' && line[at - 1] != ';' && line[at - 1] != '-' &&
             line[at - 1] != '%')) {
            continue;
        }
        const std::string_view settings = line.substr(at + marker.size());
        for (const std::string_view key : {"filetype=", "ft=", "syntax=", "syn="}) {
            std::size_t k = findFrom(settings, key, 0, steps);
            // A key that is the tail of a longer word is passed over: in "soft=4" the "ft="
            // follows an identifier byte, so the search moves on to the next "ft=".
            while (k != std::string_view::npos && k > 0 && isIdentifierByte(settings[k - 1])) {
                k = findFrom(settings, key, k + 1, steps);
            }
            if (k == std::string_view::npos) {
                continue;
            }
            std::string_view value = settings.substr(k + key.size());
            std::size_t n = 0;
            // The name also takes plus and minus signs, for "c++" and "conf-javaprop". It ends at
            // the colon or blank that follows, so "python:" gives "python".
            while (n < value.size() &&
                   (isIdentifierByte(value[n]) || value[n] == '+' || value[n] == '-')) {
                ++n;
            }
            const std::string_view name = value.substr(0, n);
            // Vim has one file type for both Fortran layouts. The free form returned here is a
            // placeholder that modeLanguage() replaces after looking at the text.
            if (equalsNoCase(name, "fortran")) {
                return FORTRAN_FREE; // the layout decides later
            }
            // The first key found settles the matter: an unknown name returns an empty view at
            // once, without trying the other keys or markers.
            return lookUp(MODE_NAMES, name, true);
        }
    }
    return {};
}

bool wordAt(std::string_view s, std::string_view lowerWord) {
    // `lowerWord` must be in lower case. The byte after the word must not continue an identifier,
    // so "unit" matches in "Unit Foo;" but not in "units". A word that ends the text matches too.
    return startsWithNoCase(s, lowerWord) &&
           (s.size() == lowerWord.size() || !isIdentifierByte(s[lowerWord.size()]));
}

// Strips a Fortran statement label and the fixed-form continuation column.
// `rest` is the line without its leading blanks.
std::string_view fortranStatement(std::string_view rest) {
    if (rest.empty() || !isAsciiDigit(rest[0])) {
        return rest;
    }
    // "100 end do" becomes "end do", so the checks on a statement's first letters work with and
    // without a label. A digit used as the continuation mark looks like a label here and goes the
    // same way. A line of digits alone becomes empty.
    while (!rest.empty() && isAsciiDigit(rest[0])) {
        rest.remove_prefix(1);
    }
    return trimStart(rest);
}

bool isPowerShellCmdlet(std::string_view word) {
    // Five bytes are the least a match can have: "Get-" and one letter of the noun. These cheap
    // tests turn most words away before the list of verbs is walked.
    if (word.size() < 5 || word[0] < 'A' || word[0] > 'Z' ||
        word.find('-') == std::string_view::npos) {
        return false;
    }
    // Verb-Noun with a verb of the approved list's common ones.
    for (const std::string_view verb :
         {"Get-",    "Set-",    "New-",   "Remove-",  "Write-",     "Add-",
          "Import-", "Export-", "Test-",  "Invoke-",  "Start-",     "Stop-",
          "Out-",    "Select-", "Where-", "ForEach-", "ConvertTo-", "ConvertFrom-",
          "Join-",   "Split-",  "Copy-",  "Move-",    "Resolve-",   "Register-"}) {
        // The noun must start with a capital, so "Get-Content" matches while "Set-up" and
        // "Start-up" in prose do not. What follows the noun's first letter is not looked at, so a
        // closing parenthesis stuck to the word does no harm.
        if (startsWith(word, verb) && word.size() > verb.size() && word[verb.size()] >= 'A' &&
            word[verb.size()] <= 'Z') {
            return true;
        }
    }
    return false;
}

// "%NAME%" or "%~dp0", Batch's variables; TCL's "expr {$a % $b}" has a lone percent sign.
bool hasPercentVariable(std::string_view s, std::uint64_t& steps) {
    // The name after a '%' is read again by the search for the next one, and counted there.
    for (std::size_t i = findFrom(s, '%', 0, steps); i != std::string_view::npos;
         i = findFrom(s, '%', i + 1, steps)) {
        if (i + 1 < s.size() && s[i + 1] == '~') {
            return true;
        }
        std::size_t j = i + 1;
        while (j < s.size() && isIdentifierByte(s[j])) {
            ++j;
        }
        // In "set P=%PATH%" the walk from the first percent sign stops at the second one, with
        // four name bytes between them: a variable. In "50% of" a blank follows the sign, and in
        // "%%" the name is empty, so both go on to the next percent sign.
        if (j > i + 1 && j < s.size() && s[j] == '%') {
            return true;
        }
    }
    return false;
}

// "name := value", "name += value", "name ?= value" at a line's start: make's assignments.
bool isMakeAssignment(std::string_view line) {
    const std::string_view name = leadingIdentifier(line);
    // A line that ends in a semicolon is refused because Pascal's "x := 1;" has the same shape as
    // make's "x := 1". The identifier must start at the line's first byte, so indented lines do
    // not count either.
    if (name.empty() || (!line.empty() && line.back() == ';')) {
        return false;
    }
    const std::string_view rest = trimStart(line.substr(name.size()));
    // A plain "=" is left out on purpose of the forms tested here, since a great many languages
    // and settings files assign with it.
    return startsWith(rest, ":=") || startsWith(rest, "+=") || startsWith(rest, "?=") ||
           startsWith(rest, "::=");
}

// "target: prerequisites" at a line's start, with a recipe line after it.
bool isMakeRuleHead(std::string_view line, std::uint64_t& steps) {
    if (line.empty() || isBlank(line[0]) || line[0] == '#') {
        return false;
    }
    // The walk to the colon reads again what its search read.
    const std::size_t colon = findFrom(line, ':', 0, steps);
    // A second colon or an equals sign after the first colon means another construct: "CC := gcc"
    // is an assignment and "std::string s" is C++. A line that starts with the colon has no
    // target.
    if (colon == std::string_view::npos || colon == 0 ||
        (colon + 1 < line.size() && (line[colon + 1] == '=' || line[colon + 1] == ':'))) {
        return false;
    }
    // Targets may hold paths, patterns and variables, as in "$(OBJ)/%.o: %.c", and several of them
    // may stand side by side. Quotes, commas and other punctuation before the colon rule the line
    // out. A label like "default:" still passes, which is why the caller waits for a tab-indented
    // line below.
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = line[i];
        if (!isIdentifierByte(c) && c != '.' && c != '/' && c != '-' && c != '$' && c != '(' &&
            c != ')' && c != '%' && c != ' ') {
            return false;
        }
    }
    return true;
}

// Adds one line's evidence to the counters. The hits of a kind are first joined in a flag, so a
// line with three Batch signs still adds one to `batchOnly`. PowerShell can gain three from one
// line: one for the flag and two for a cmdlet. Blank lines add nothing.
void countStructureSigns(const TextLine& text, StructureSigns& signs, std::uint64_t& steps) {
    const std::string_view line = text.raw;
    const std::string_view rest = text.rest;
    if (rest.empty()) {
        return;
    }
    const AsciiSet& bytes = text.bytes;
    // Signs anywhere in the line, each behind a byte it needs, which most lines lack.
    bool vhdlOther = bytes.has('_') && containsNoCase(bytes, rest, "std_logic", steps);
    bool batchOnly = (bytes.has('%') && (containsNoCase(bytes, rest, "%~dp0", steps) ||
                                         containsNoCase(bytes, rest, "%errorlevel%", steps))) ||
                     (bytes.has(':') && containsNoCase(bytes, rest, "goto :", steps)) ||
                     (bytes.has('/') && containsNoCase(bytes, rest, "exit /b", steps));
    bool powershell =
        (bytes.has('$') &&
         (contains(bytes, rest, "$PSScriptRoot", steps) ||
          contains(bytes, rest, "$PSVersionTable", steps) || contains(bytes, rest, "$_.", steps) ||
          contains(bytes, rest, "[string]$", steps) || contains(bytes, rest, "[switch]$", steps) ||
          contains(bytes, rest, "$null", steps) || contains(bytes, rest, "$true", steps) ||
          contains(bytes, rest, "$false", steps))) ||
        (bytes.has('-') &&
         (contains(bytes, rest, "-ErrorAction", steps) || contains(bytes, rest, " -eq ", steps) ||
          contains(bytes, rest, " -ne ", steps))) ||
        contains(bytes, rest, "[Parameter(", steps);
    bool verilogOther = false;
    bool nsisOnly = false;
    bool nsisShared = false;
    // Signs at the line's start, by its first byte in either case: VHDL, Batch and Pascal ignore
    // case, the others' checks compare it exactly.
    // The second letter rules most lines out of their first letter's signs.
    const char second = rest.size() > 1 ? asciiLower(rest[1]) : '\0';
    // One case runs per line, so a new sign belongs under the lower-case form of its first byte.
    // Where a case starts with a test of `second`, the new sign's second letter must be let
    // through there as well, or the sign is never reached.
    switch (asciiLower(rest[0])) {
    case 'e':
        if (second != 'n') {
            break; // entity, end ..., endmodule, endlocal
        }
        if (wordAt(rest, "entity")) {
            // The word alone is not enough, as it is common in prose and in other languages:
            // "entity counter is" counts, "entity list" does not.
            signs.vhdlDesign += containsNoCase(bytes, rest, " is", steps) ? 1 : 0;
        }
        vhdlOther = vhdlOther || startsWithNoCase(rest, "end architecture");
        signs.verilogEnd += startsWith(rest, "endmodule") ? 1 : 0;
        batchOnly = batchOnly || wordAt(rest, "endlocal");
        break;
    case 'a':
        if (wordAt(rest, "architecture")) {
            signs.vhdlDesign += containsNoCase(bytes, rest, " of ", steps) &&
                                        containsNoCase(bytes, rest, " is", steps)
                                    ? 1
                                    : 0;
        }
        verilogOther = startsWith(rest, "always @") || startsWith(rest, "always_ff") ||
                       startsWith(rest, "assign ");
        break;
    case 'l':
        signs.vhdlLibrary += startsWithNoCase(rest, "library ieee") ? 1 : 0;
        break;
    case 'u':
        signs.vhdlLibrary += startsWithNoCase(rest, "use ieee.") ? 1 : 0;
        break;
    case 's':
        if (second != 'i' && second != 'e' && second != 't') {
            break; // signal, set, setlocal, Section, SectionEnd, StrCmp
        }
        vhdlOther = vhdlOther || (wordAt(rest, "signal") && contains(bytes, rest, ":", steps));
        // Shells and TCL have a "set" command too, so this one counts for Batch only beside a
        // percent variable: "set P=%PATH%" does, "set x 5" does not.
        batchOnly = batchOnly || wordAt(rest, "setlocal") ||
                    (startsWithNoCase(rest, "set ") && hasPercentVariable(rest, steps));
        nsisOnly = startsWith(rest, "SectionEnd");
        nsisShared = startsWith(rest, "StrCmp ") || startsWith(rest, "Section ");
        break;
    case 'p':
        if (second != 'o' && second != 'u') {
            break; // port, posedge, public import
        }
        vhdlOther =
            vhdlOther || startsWithNoCase(rest, "port (") || startsWithNoCase(rest, "port(");
        verilogOther = startsWith(rest, "posedge");
        signs.dImports +=
            startsWith(rest, "public import core.") || startsWith(rest, "public import std.") ? 1
                                                                                              : 0;
        break;
    case 'm':
        if (startsWith(rest, "module ") || startsWith(rest, "macromodule ")) {
            // Both prefixes end in a blank, so find() has a hit here. For "module adder (input
            // a);" the name "adder" is cut off and the parenthesis that remains shows a Verilog
            // header.
            std::string_view after = trimStart(rest.substr(rest.find(' ')));
            after = trimStart(after.substr(leadingIdentifier(after).size()));
            if (!after.empty() && (after[0] == '(' || after[0] == ';' || after[0] == '#')) {
                ++signs.verilogModule;
            }
        }
        // D's form is a single name with no parameters: "module app.main;" has no further blank
        // from offset 7, the length of "module ". A bare "module counter;" counts for Verilog and
        // for D alike; structureLanguage() then tells them apart by their other signs.
        if (startsWith(rest, "module ") && rest.back() == ';' &&
            !contains(bytes, rest, "(", steps)) {
            signs.dModule += findFrom(rest, ' ', 7, steps) == std::string_view::npos ? 1 : 0;
        }
        break;
    case '`':
        verilogOther = startsWith(rest, "`timescale");
        break;
    case 'r':
        verilogOther = startsWith(rest, "reg [");
        batchOnly = batchOnly || wordAt(rest, "rem");
        nsisOnly = startsWith(rest, "RequestExecutionLevel ");
        break;
    case 'w':
        verilogOther = startsWith(rest, "wire [");
        break;
    case 'i':
        if (second != 'n' && second != 'f' && second != 'm') {
            break; // input wire, InstallDir, if ..., import
        }
        verilogOther = startsWith(rest, "input wire");
        batchOnly = batchOnly || startsWithNoCase(rest, "if errorlevel") ||
                    startsWithNoCase(rest, "if not exist");
        nsisOnly = startsWith(rest, "InstallDir ");
        signs.dImports +=
            startsWith(rest, "import std.") || startsWith(rest, "import core.") ? 1 : 0;
        break;
    case 'o':
        verilogOther = startsWith(rest, "output reg");
        nsisOnly = startsWith(rest, "OutFile ");
        break;
    case '@':
        signs.echoOff = signs.echoOff || startsWithNoCase(rest, "@echo off");
        batchOnly = batchOnly || wordAt(rest, "@rem");
        break;
    case '[':
    case '#':
    case '<':
        powershell = powershell || startsWith(rest, "[CmdletBinding") ||
                     startsWith(rest, "#Requires") || startsWith(rest, "<#");
        break;
    case '!':
        nsisOnly = startsWith(rest, "!macroend") || startsWith(rest, "!insertmacro");
        nsisShared = startsWith(rest, "!macro ") || startsWith(rest, "!include ") ||
                     startsWith(rest, "!define ") || startsWith(rest, "!ifndef ") ||
                     startsWith(rest, "!ifdef ") || startsWith(rest, "!endif");
        break;
    case 'f':
        nsisOnly = startsWith(rest, "FunctionEnd");
        nsisShared = startsWith(rest, "Function ");
        break;
    case '$':
        nsisOnly = startsWith(rest, "${EndIf}");
        nsisShared = startsWith(rest, "${If}");
        break;
    default:
        break;
    }
    // From here on the flags become counts, at most one per line for each kind. Thresholds in
    // structureLanguage() therefore speak of lines, not of hits.
    signs.vhdlOther += vhdlOther ? 1 : 0;
    signs.verilogOther += verilogOther ? 1 : 0;
    signs.batchOnly += batchOnly ? 1 : 0;
    signs.powershell += powershell ? 1 : 0;
    signs.nsisOnly += nsisOnly ? 1 : 0;
    signs.nsisShared += nsisShared ? 1 : 0;
    if (bytes.has('-')) {
        steps += rest.size(); // the walk over the first four words
        std::string_view words = rest;
        // Four words reach a cmdlet behind an assignment: in "$x = Get-Item a" it is the third. An
        // opening parenthesis or pipe stuck to the word is taken off first, so "(Get-Date)" is
        // found as well. The first cmdlet ends the walk, so a long pipeline weighs no more than a
        // single call.
        for (int k = 0; k < 4 && !words.empty(); ++k) {
            std::string_view word = takeWord(words);
            while (!word.empty() && (word[0] == '(' || word[0] == '|')) {
                word.remove_prefix(1);
            }
            if (isPowerShellCmdlet(word)) {
                signs.powershell += 2;
                break;
            }
        }
    }
    // make, on the raw line: its recipes start with a tab.
    if (line[0] != '\t') {
        signs.makeAssignments += bytes.has('=') && isMakeAssignment(line) ? 1 : 0;
        // The first byte sorts out most lines. "endif" must be the entire line, which leaves out
        // CMake's "endif()". An "include" needs something that looks like a path and none of the
        // marks other languages put there: "include config.mk" counts, while "include "a.php";"
        // and "include all files" do not.
        if ((line[0] == '.' || line[0] == 'i' || line[0] == 'e') &&
            (startsWith(line, ".PHONY") || startsWith(line, "ifeq (") ||
             startsWith(line, "ifneq (") || startsWith(line, "ifdef ") || line == "endif" ||
             (startsWith(line, "include ") && !contains(bytes, rest, ";", steps) &&
              !contains(bytes, rest, "<", steps) && !contains(bytes, rest, "\"", steps) &&
              (contains(bytes, rest, "/", steps) || contains(bytes, rest, ".", steps) ||
               contains(bytes, rest, "$", steps))))) {
            ++signs.makeOther;
        }
    }
    // Pascal (case-insensitive).
    if (constexpr AsciiSet PASCAL_LEADS("upliesUPLIES"); PASCAL_LEADS.has(rest[0])) {
        const std::string_view code = text.trimmed;
        if (code.back() == ';' &&
            (wordAt(code, "unit") || wordAt(code, "program") || wordAt(code, "library"))) {
            const std::size_t space = findFrom(code, ' ', 0, steps);
            // The head must be one plain name and its semicolon. In "unit Foo;" the name has 3
            // bytes and the rest "Foo;" has 4, so 3 + 1 fits; "program Foo(input);" does not.
            // VHDL's "library ieee;" fits too, but a Pascal verdict also needs a section line, and
            // VHDL is judged earlier.
            if (space != std::string_view::npos &&
                leadingIdentifier(trimStart(code.substr(space))).size() + 1 ==
                    trimStart(code.substr(space)).size()) {
                ++signs.pascalHead;
            }
        }
        // These must fill the line, apart from blanks at its ends; "uses" may also carry its list
        // of units up to a semicolon. "interface" followed by a name, as in Java, is thus no
        // section.
        if (equalsNoCase(code, "interface") || equalsNoCase(code, "implementation") ||
            equalsNoCase(code, "end.") || (wordAt(code, "uses") && code.back() == ';') ||
            equalsNoCase(code, "uses")) {
            ++signs.pascalSection;
        }
    }
    // Fortran (case-insensitive; comment lines are left out).
    const char first = line[0];
    // A fixed-form comment has its mark in the first column, so the raw line is tested, not the
    // trimmed one. This also skips unindented statements that begin with "c".
    if (first != 'c' && first != 'C' && first != '*' && first != '!') {
        const std::string_view statement = fortranStatement(rest);
        // Every statement below has at least four letters; the second one sorts out most lines.
        if (statement.size() < 4) {
            return;
        }
        const char statementSecond = asciiLower(statement[1]);
        const auto is = [statement](std::string_view lower) {
            return startsWithNoCase(statement, lower);
        };
        bool strong = false;
        bool other = false;
        switch (asciiLower(statement[0])) {
        case 'i':
            strong = statementSecond == 'm' && is("implicit none");
            other = statementSecond == 'n' && is("integer ::");
            break;
        case 'e':
            if (statementSecond == 'n') {
                // The strong signs are phrases that hardly occur outside Fortran. "end do" and the
                // declarations are weaker, and only support a strong one: without at least one
                // strong sign there is no Fortran verdict.
                strong = is("end subroutine") || is("end program") || is("end module") ||
                         is("endsubroutine");
                other = is("end do") || is("enddo");
            }
            break;
        case 'r':
            other = statementSecond == 'e' && (is("real(kind") || is("real*8"));
            break;
        case 'd':
            other = (statementSecond == 'o' && is("double precision ")) ||
                    (statementSecond == 'i' && is("dimension "));
            break;
        case 'c':
            // Reached by indented or labelled statements only, since a line with "c" in its first
            // column has been skipped as a comment.
            other = statementSecond == 'o' && is("common /");
            break;
        case 's':
            other = statementSecond == 'u' && wordAt(statement, "subroutine") &&
                    contains(statement, "(", steps);
            break;
        default:
            break;
        }
        signs.fortranStrong += strong ? 1 : 0;
        signs.fortranOther += other ? 1 : 0;
    }
}

// The last `N` lines of `text` (at most), as LineReader splits it, from the first of them.
template <std::size_t N>
std::size_t lastLines(std::string_view text, std::array<std::string_view, N>& lines,
                      std::uint64_t& steps) {
    const std::size_t whole = text.size();
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1); // a final newline ends the last line, it starts none
    } else if (text.empty()) {
        return 0;
    }
    std::size_t count = 0;
    for (;;) {
        const std::size_t newline = text.rfind('\n');
        std::string_view line = newline == std::string_view::npos ? text : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Lines are found from the end backwards and stored from the array's last slot down. For
        // "a\nb\n" and N = 5, "b" goes to slot 4 and "a" to slot 3.
        lines[N - 1 - count] = line;
        ++count;
        if (count == N || newline == std::string_view::npos) {
            // Adds the bytes from the earliest newline found to the end of the text, or the full
            // size when the walk reached the beginning.
            steps += whole - (newline == std::string_view::npos ? 0 : newline);
            break;
        }
        text = text.substr(0, newline);
    }
    // Moves the lines found to the front, in file order: with two of five slots filled, slots 3
    // and 4 go to 0 and 1. The target is never behind its source, so no line is overwritten before
    // it is copied. With all slots filled, nothing changes.
    for (std::size_t i = 0; i < count; ++i) {
        lines[i] = lines[N - count + i];
    }
    return count;
}

std::string_view modeLanguage(std::string_view mode, std::string_view text, std::uint64_t& steps) {
    // Mode names tell that a text is Fortran but not reliably in which layout, so fortranForm()
    // decides from the text. This covers the "f90" mode as well as vim's "fortran". Other
    // languages pass through unchanged.
    return mode == FORTRAN_FREE ? fortranForm(text, steps) : mode;
}

// A change log's entry head: "pkg (1.2-3) unstable; urgency=low" (Debian) or
// "2024-01-31  Name  <mail>" (GNU).
bool isChangeLogHead(const TextLine& text, std::uint64_t& steps) {
    const std::string_view line = text.raw;
    // The rarest part of each form is looked for first: most lines fail there.
    if (!line.empty() && !isBlank(line[0]) && contains(text.bytes, line, "; urgency=", steps) &&
        contains(line, ") ", steps)) {
        // A package name must stand before the parenthesis, so a match at offset 0 is not enough.
        // In "pkg (1.2-3) unstable; urgency=low" it is at offset 3.
        const std::size_t open = findFrom(line, " (", 0, steps);
        if (open != std::string_view::npos && open > 0) {
            return true;
        }
    }
    // The length test comes first because the bytes at 3, 4 and 7 are read without further checks.
    // In "2024-01-31" the dashes are at 4 and 7; the double blank and the mail address then set an
    // entry apart from an ordinary dated line.
    return line.size() >= 12 && isAsciiDigit(line[0]) && isAsciiDigit(line[3]) && line[4] == '-' &&
           line[7] == '-' && contains(line, "  ", steps) && contains(line, "<", steps) &&
           contains(line, "@", steps);
}

// A machine-readable copyright file's fields.
bool isCopyrightField(std::string_view line) {
    constexpr AsciiSet FIELD_LEADS("FCLUS");
    // The set holds the first letters of the fields listed below. A new field needs its letter
    // added there, or it is rejected before the list is read.
    if (line.empty() || !FIELD_LEADS.has(line[0])) {
        return false;
    }
    for (const std::string_view field : {"Format:", "Files:", "Copyright:", "License:",
                                         "Upstream-Name:", "Upstream-Contact:", "Source:"}) {
        // The colon must be followed by a blank or the line's end: "Files: *" is a field,
        // "Source:abc" is not.
        if (startsWith(line, field) &&
            (line.size() == field.size() || isBlank(line[field.size()]))) {
            return true;
        }
    }
    return false;
}

// The title line of a licence's own text, as its first line.
bool isLicenceTitle(std::string_view line) {
    const std::string_view title = trim(line);
    for (const std::string_view known :
         {"GNU GENERAL PUBLIC LICENSE", "GNU LESSER GENERAL PUBLIC LICENSE",
          "GNU LIBRARY GENERAL PUBLIC LICENSE", "GNU AFFERO GENERAL PUBLIC LICENSE",
          "GNU Free Documentation License", "Apache License", "MIT License",
          "The MIT License (MIT)", "The MIT License", "Mozilla Public License Version 2.0",
          "Mozilla Public License, version 2.0", "BSD 2-Clause License", "BSD 3-Clause License",
          "The Artistic License 2.0", "ISC License", "Boost Software License - Version 1.0"}) {
        // The trimmed line must equal a title exactly, case included. A source comment or a
        // sentence that merely mentions a licence does not match.
        if (title == known) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string_view interpreterLanguage(std::string_view interpreter) {
    std::string_view name = baseName(interpreter);
    // "python3.11", "tclsh8.6", "guile-3.0", "perl5.36"
    while (!name.empty() && (isAsciiDigit(name.back()) || name.back() == '.')) {
        name.remove_suffix(1);
    }
    if (!name.empty() && name.back() == '-') {
        name.remove_suffix(1);
    }
    return lookUp(INTERPRETERS, name, false);
}

std::string_view shebangLanguage(std::string_view text, std::uint64_t& steps) {
    text = skipBom(text);
    // "#![" opens a Rust inner attribute, not a shebang.
    if (!startsWith(text, "#!") || startsWith(text, "#![")) {
        return {};
    }
    const std::size_t newline = text.find('\n');
    steps += newline == std::string_view::npos ? text.size() : newline + 1;
    // The line starts behind the two bytes of "#!", so its length is two less than the newline's
    // offset. Without a newline, the rest of the text is the line. Blanks after "#!" are dropped
    // by takeWord().
    std::string_view line =
        text.substr(2, newline == std::string_view::npos ? std::string_view::npos : newline - 2);
    std::string_view program = baseName(takeWord(line));
    if (program == "env") {
        // env's options and NAME=value settings come before the program.
        for (;;) {
            const std::string_view word = takeWord(line);
            if (word.empty()) {
                return {};
            }
            if (word[0] == '-' || word.find('=') != std::string_view::npos) {
                // These two options have their operand in the next word. It is taken out here, or
                // "env -u NAME python3" would yield "NAME" as the program.
                if (word == "-u" || word == "-C") {
                    takeWord(line);
                }
                // "-Spython3" has the program stuck to the option. A lone "-S" is skipped like
                // other options: in "env -S LANG=C perl -w" the setting is skipped too, and "perl"
                // is the program.
                if (startsWith(word, "-S") && word.size() > 2) {
                    program = baseName(word.substr(2));
                    break;
                }
                continue;
            }
            program = baseName(word);
            break;
        }
    }
    const std::string_view language = interpreterLanguage(program);
    // A shell may be just the starter for another interpreter, so an "exec" near the top overrules
    // it. Without one, the script stays a shell script.
    if (language == SHELL) {
        const std::string_view handedOver = execLanguage(text, steps);
        return handedOver.empty() ? language : handedOver;
    }
    return language;
}

std::string_view modelineLanguage(std::string_view text, std::uint64_t& steps) {
    // The first five lines, then the last five: the whole text is not walked.
    constexpr std::size_t MODELINE_LINES = 5;
    LineReader lines(text, steps);
    std::string_view line;
    std::size_t count = 0;
    // Up to six lines are read. The sixth is not examined here; it shows that the text goes on
    // beyond the first five, so that the end is worth a look.
    while (count <= MODELINE_LINES && lines.next(line)) {
        // Emacs reads its variables from the first line, or from the second when a shebang takes
        // the first. A line without a known emacs mode is still tried as a vim modeline.
        if (count < 2) {
            const std::string_view mode = emacsMode(line, steps);
            if (!mode.empty()) {
                return modeLanguage(mode, text, steps);
            }
        }
        if (count < MODELINE_LINES) {
            const std::string_view type = vimFileType(line, steps);
            if (!type.empty()) {
                return modeLanguage(type, text, steps);
            }
        }
        ++count;
    }
    // With five lines or fewer, all have been examined already. With six to nine, the last five
    // overlap the first five, which costs a second reading but cannot change the answer, as the
    // earlier lines gave none.
    if (count > MODELINE_LINES) {
        std::array<std::string_view, MODELINE_LINES> tail{};
        const std::size_t found = lastLines(text, tail, steps);
        for (std::size_t i = 0; i < found; ++i) {
            const std::string_view type = vimFileType(tail[i], steps);
            if (!type.empty()) {
                return modeLanguage(type, text, steps);
            }
        }
    }
    return {};
}

std::string_view headerLanguage(std::string_view text, bool truncated, std::uint64_t& steps) {
    const std::string_view start = trimStart(skipBom(text));
    std::string_view head = start.substr(0, 2048);
    // Blank lines before the content are passed over within the 2048 bytes. If these hold nothing
    // but blanks, the head ends up empty and no test below matches.
    while (!head.empty() && (head[0] == '\n' || isBlank(head[0]))) {
        head.remove_prefix(1);
    }
    // The blank bytes before the head, and its first byte.
    steps += static_cast<std::uint64_t>(head.data() - text.data()) + 1;
    if (startsWith(head, "<?xml")) {
        // XHTML also starts with an XML declaration, so the head is searched for the HTML doctype
        // or root element before the text is called XML.
        return containsNoCase(head, "<!doctype html", steps) || containsNoCase(head, "<html", steps)
                   ? HTML
                   : XML;
    }
    if (startsWith(head, "<?php")) {
        return PHP;
    }
    if (startsWithNoCase(head, "<!doctype html") || startsWithNoCase(head, "<html")) {
        return HTML;
    }
    if (startsWith(head, "%!PS")) {
        return POSTSCRIPT;
    }
    // A slash is let in because the validator accepts comments ahead of the value.
    if (!head.empty() && (head[0] == '{' || head[0] == '[' || head[0] == '/')) {
        // The head starts at the first byte that is not blank, and so does the value.
        const std::string_view body =
            start.substr(static_cast<std::size_t>(head.data() - start.data()));
        // Small texts such as "[1, 2]" or "{}" are valid JSON but prove little. A double quote
        // within the first 4096 bytes is asked for as well.
        if (isJsonText(body, truncated, steps) && contains(body.substr(0, 4096), "\"", steps)) {
            return JSON;
        }
    }
    return {};
}

void addDocumentLine(DocumentSigns& signs, const TextLine& text) {
    if (!signs.latex && !text.rest.empty() && text.rest[0] == '\\' &&
        (startsWith(text.rest, "\\documentclass") || startsWith(text.rest, "\\documentstyle"))) {
        signs.latex = true;
    }
    // Once a diff is recognised, nothing later can take it back, so the fence and the two
    // remembered lines need no more upkeep.
    if (signs.diff) {
        return;
    }
    const std::string_view line = text.raw;
    // A Markdown text may show a diff between two fences. The state flips at each fence line, and
    // diff signs inside are ignored.
    if (startsWith(line, "```")) {
        signs.inFence = !signs.inFence;
    }
    if (!signs.inFence) {
        // Git's header counts when the two remembered lines are empty: at the start of the text or
        // after blank lines, not in the middle of a paragraph that quotes the command.
        if (startsWith(line, "diff --git ") && signs.beforePrevious.empty() &&
            signs.previous.empty()) {
            signs.diff = true;
        }
        // A hunk head proves a diff only directly below its two file lines, "--- a" and then "+++
        // b". One of these alone is common elsewhere.
        if (startsWith(line, "@@ -") && startsWith(signs.previous, "+++ ") &&
            startsWith(signs.beforePrevious, "--- ")) {
            signs.diff = true;
        }
    }
    // Shifted after the tests, which need the two lines before the current one. The older slot
    // must be filled first, or both would hold the same line.
    signs.beforePrevious = signs.previous;
    signs.previous = line;
    if (startsWith(line, "diff --git ")) {
        signs.beforePrevious = {};
        signs.previous = {};
    }
}

std::string_view documentLanguage(const DocumentSigns& signs) {
    // Diff goes first because a patch of a LaTeX file can set both flags: a context line "
    // \documentclass" loses its leading blank and looks like the real one.
    if (signs.diff) {
        return DIFF;
    }
    return signs.latex ? LATEX : std::string_view{};
}

void addStructureLine(StructureSigns& signs, const TextLine& line, std::uint64_t& steps) {
    countStructureSigns(line, signs, steps);
    // `ruleHead` still describes the line before, so it is tested ahead of its update below. For
    // "all: prog" with two tab-indented lines under it, the first adds a rule and the second does
    // not, as a line that starts with a tab is no rule head itself. A blank line in between also
    // breaks the pair.
    if (signs.ruleHead && !line.raw.empty() && line.raw[0] == '\t') {
        ++signs.makeRules;
    }
    signs.ruleHead = line.bytes.has(':') && isMakeRuleHead(line.raw, steps);
    signs.makeVariables = signs.makeVariables || contains(line.bytes, line.rest, "$(", steps);
}

std::string_view structureLanguage(const StructureSigns& signs, std::string_view text,
                                   std::uint64_t& steps) {
    // A "$(" anywhere adds one in total, however often it occurs, since shell scripts and other
    // languages use it as well.
    const int makeOther = signs.makeOther + (signs.makeVariables ? 1 : 0);
    // The first verdict that fits wins, so the order of these tests ranks the languages. Most of
    // them need two kinds of evidence, so that one stray keyword in prose or in another language
    // does not decide.
    if (signs.vhdlDesign > 0 && (signs.vhdlLibrary > 0 || signs.vhdlOther > 0)) {
        return VHDL;
    }
    if (signs.vhdlLibrary > 0 && signs.vhdlOther > 0) {
        return VHDL;
    }
    if (signs.verilogEnd > 0 && (signs.verilogModule > 0 || signs.verilogOther > 0)) {
        return VERILOG;
    }
    if (signs.verilogModule > 0 && signs.verilogOther >= 2) {
        return VERILOG;
    }
    // "@echo off" is enough by itself; the other Batch signs must be on three lines.
    if (signs.echoOff || signs.batchOnly >= 3) {
        return BATCH;
    }
    // A line with a cmdlet weighs 2 and other signs add 1. Two plain cmdlet lines give 4 and are
    // not enough, three give 6. One line gives 3 at most, so no single line decides.
    if (signs.powershell >= 5) {
        return POWERSHELL;
    }
    // The shared signs cannot reach the verdict alone: at least one of the three lines must have a
    // sign of NSIS's own.
    if (signs.nsisOnly > 0 && signs.nsisOnly + signs.nsisShared >= 3) {
        return NSIS;
    }
    if (signs.dModule > 0 && signs.dImports > 0) {
        return D;
    }
    // An assembly label over a tab-indented instruction looks like a rule over its recipe, so
    // rules count only beside make's variables and directives.
    if ((signs.makeAssignments >= 2 && signs.makeAssignments + signs.makeRules + makeOther >= 4) ||
        (signs.makeRules >= 2 && makeOther >= 2)) {
        // Two assignments, one rule and a "$(" make 2 + 1 + 1 = 4 and are enough. Two rules pass
        // without assignments if, say, ".PHONY" and a "$(" stand beside them.
        return MAKEFILE;
    }
    if (signs.pascalHead > 0 && signs.pascalSection > 0) {
        return PASCAL;
    }
    // One strong sign and any second sign are needed. The layout, fixed or free, is then read from
    // the text.
    if (signs.fortranStrong > 0 && signs.fortranStrong + signs.fortranOther >= 2) {
        return fortranForm(text, steps);
    }
    return {};
}

namespace {

// The whitespace-separated fields of `line`, up to `fields.size()`; the count of all of them.
template <std::size_t N>
std::size_t splitFields(std::string_view line, std::array<std::string_view, N>& fields) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        if (i > start) {
            // Fields beyond the array are counted but not stored. The result can thus exceed the
            // array's size, which lets a caller ask for exactly six fields, but it must be capped
            // before it is used as an index limit.
            if (count < N) {
                fields[count] = line.substr(start, i - start);
            }
            ++count;
        }
    }
    return count;
}

bool isDigits(std::string_view s) {
    // An empty field is not a number, so "a::b" style records with missing ids fail.
    if (s.empty()) {
        return false;
    }
    for (const char c : s) {
        if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

// "10.0.0.1", "::1", "fe80::1": digits, hex letters, and two dots or colons at least (a list's
// "1." is no address).
bool isAddress(std::string_view s) {
    bool digit = false;
    int separators = 0;
    for (const char c : s) {
        const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!isAsciiDigit(c) && !hex && c != '.' && c != ':') {
            return false;
        }
        digit = digit || isAsciiDigit(c);
        separators += c == '.' || c == ':' ? 1 : 0;
    }
    return digit && separators >= 2;
}

// A line of a file or an output that is data however much it looks like code.
bool isDataRecord(const TextLine& line, std::uint64_t& steps) {
    // The line must not be blank: its first byte is read below without a check, and
    // addPlainDataLine() returns early on blank lines.
    const std::string_view rest = line.trimmed;
    // A stack trace: "at pkg.Class.method(File.java:14)", Python's "Traceback ..." and frames.
    if (startsWith(rest, "at ") && rest.back() == ')' && line.bytes.has('(')) {
        return true;
    }
    if (startsWith(rest, "Traceback (most recent call last):") ||
        (startsWith(rest, "File \"") && contains(line.bytes, rest, "\", line ", steps)) ||
        startsWith(rest, "Exception in thread \"") || startsWith(rest, "Caused by: ")) {
        return true;
    }
    // A checklist item: "[x] done", "[ ] to do" (behind a list mark, "- [ ]", it is Markdown's).
    if (startsWith(rest, "[ ] ") || startsWith(rest, "[x] ") || startsWith(rest, "[X] ")) {
        return true;
    }
    steps += rest.size();
    // passwd: "name:x:uid:gid:gecos:home:shell".
    if (line.bytes.has(':') && !line.bytes.has(' ')) {
        std::array<std::string_view, 7> fields{};
        std::size_t count = 0;
        std::size_t start = 0;
        // The loop runs one past the last byte so that the end closes the last field. It stops at
        // an eighth field, which already rules the line out. "root:x:0:0:root:/root:/bin/sh" gives
        // seven, with "0" in both id fields.
        for (std::size_t i = 0; i <= rest.size() && count <= fields.size(); ++i) {
            if (i == rest.size() || rest[i] == ':') {
                if (count < fields.size()) {
                    fields[count] = rest.substr(start, i - start);
                }
                ++count;
                start = i + 1;
            }
        }
        if (count == 7 && isDigits(fields[2]) && isDigits(fields[3])) {
            return true;
        }
    }
    // Only lines whose first byte or byte set allows a record are split: most lines are not.
    const char first = rest[0];
    const bool hexFirst = isAsciiDigit(first) || (first >= 'a' && first <= 'f') || first == ':';
    const bool owners = line.bytes.has('@');
    // Semicolons, parentheses and braces point to code, where slashes are common as well, so such
    // lines are not split for the mount table's sake.
    const bool mount =
        line.bytes.has('/') && !line.bytes.has(';') && !line.bytes.has('(') && !line.bytes.has('{');
    if (!hexFirst && !owners && !mount) {
        return false;
    }
    std::array<std::string_view, 6> fields{};
    const std::size_t count = splitFields(rest, fields);
    if (count < 2) {
        return false;
    }
    // hosts: an address, then names.
    if (hexFirst && isAddress(fields[0]) && isAsciiAlpha(fields[1][0])) {
        return true;
    }
    // fstab: device, mount point, type, options, dump, pass.
    if (mount && count == 6 &&
        (fields[1][0] == '/' || fields[1] == "none" || fields[1] == "swap") &&
        isDigits(fields[4]) && isDigits(fields[5])) {
        return true;
    }
    // CODEOWNERS: a path, then owners only.
    if (owners && fields[0][0] != '@' && fields[1][0] == '@') {
        bool allOwners = true;
        for (std::size_t i = 2; i < std::min(count, fields.size()); ++i) {
            allOwners = allOwners && fields[i][0] == '@';
        }
        return allOwners;
    }
    return false;
}

} // namespace

namespace {

// Whether `rest` opens with a comment marker that many languages share (";;", Lisp's own, is
// not one of them). `rest` is not empty.
bool opensSharedComment(std::string_view rest) {
    const char c = rest[0];
    // "# text" and "## text", not "#include" nor "#[attr]".
    const bool hash = c == '#' && (rest.size() == 1 || isBlank(rest[1]) || rest[1] == '#');
    // "---" is excluded because it opens a YAML document or a diff's file line. A percent or
    // exclamation mark counts whatever follows it, while a hash needs a blank, a second hash or
    // the line's end behind it.
    return startsWith(rest, "//") || startsWith(rest, "/*") || hash || c == '%' || c == '!' ||
           (startsWith(rest, "--") && !startsWith(rest, "---")) ||
           (c == ';' && !startsWith(rest, ";;"));
}

} // namespace

void addPlainDataLine(PlainDataShape& shape, const TextLine& line, std::uint64_t& steps) {
    const std::string_view rest = line.trimmed;
    // A licence title settles the verdict, so nothing is counted after it.
    if (rest.empty() || shape.licenceTitle) {
        return;
    }
    // Counted before the tests below, which take the value 1 to mean the first line that is not
    // blank.
    ++shape.nonEmpty;
    if (shape.inBlockComment || opensSharedComment(rest)) {
        bool comment = true;
        if (shape.inBlockComment || startsWith(rest, "/*")) {
            // Code after the comment's end, as minified files have, is no comment.
            const std::size_t end = findFrom(rest, "*/", 0, steps);
            shape.inBlockComment = end == std::string_view::npos;
            comment = shape.inBlockComment || end + 2 == rest.size();
        }
        shape.sharedComments += comment ? 1 : 0;
    }
    if (shape.nonEmpty == 1 &&
        (isLicenceTitle(line.raw) ||
         startsWith(line.raw, "Format: https://www.debian.org/doc/packaging"))) {
        shape.licenceTitle = true;
        return;
    }
    if (shape.nonEmpty == 1 && startsWith(rest, "Traceback (most recent call last):")) {
        shape.tracebackFirst = true;
    }
    shape.changeLogHeads += isChangeLogHead(line, steps) ? 1 : 0;
    shape.copyrightFields += isCopyrightField(line.raw) ? 1 : 0;
    // Hash lines are kept apart from records: looksLikePlainData() lets them fill up the share,
    // but they cannot stand in for the two records it requires.
    if (rest[0] == '#') {
        ++shape.hashComments;
    } else {
        shape.dataRecords += isDataRecord(line, steps) ? 1 : 0;
    }
    // A word has letters, apostrophes, dashes and non-ASCII bytes only; most lines have some
    // other byte, which their byte set shows at once.
    constexpr AsciiSet WORD_BYTES("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'- \t\r\f");
    bool word = WORD_BYTES.hasAll(line.bytes);
    steps += word ? rest.size() : 0;
    // The byte set lets blanks through because they may surround the word. The loop walks the
    // trimmed line and refuses them, so "  word " is one word and "two words" is not.
    for (std::size_t i = 0; word && i < rest.size(); ++i) {
        const char c = rest[i];
        word = isAsciiAlpha(c) || c == '\'' || c == '-' || static_cast<unsigned char>(c) >= 0x80;
    }
    int commas = 0;
    // Only lines with as many commas as the first count; after a first line without any, none
    // does.
    if (shape.firstCommas != 0 && (line.bytes.has(',') || line.bytes.has('\t'))) {
        steps += rest.size();
        for (const char c : rest) {
            commas += c == ',' || c == '\t' ? 1 : 0;
        }
    }
    shape.singleWords += word ? 1 : 0;
    // A negative value means that no line has set the pattern yet. After "a,b,c" it is 2, and
    // "1,2,3" matches it. Commas and tabs are added up together. A first line without either sets
    // 0, and then no line adds to `sameCommas`.
    if (shape.firstCommas < 0) {
        shape.firstCommas = commas;
    }
    shape.sameCommas += commas > 0 && commas == shape.firstCommas ? 1 : 0;
    // "2024-01-31 ...", "[2024-01-31 ...", "12:34:56 ...", "Jan 31 12:34:56 ..."
    std::string_view stamp = rest[0] == '[' ? rest.substr(1) : rest;
    // Each test checks the length before it reads fixed offsets. In "2024-01-31" the separator is
    // at 4 and digits are at 0, 3, 5 and 8; in "12:34:56" the colons are at 2 and 5; in "Jan 31
    // 12:34:56" they are at 9 and 12.
    const bool isoDate = stamp.size() >= 10 && isAsciiDigit(stamp[0]) && isAsciiDigit(stamp[3]) &&
                         (stamp[4] == '-' || stamp[4] == '/') && isAsciiDigit(stamp[5]) &&
                         isAsciiDigit(stamp[8]);
    const bool clock = stamp.size() >= 8 && isAsciiDigit(stamp[0]) && isAsciiDigit(stamp[1]) &&
                       stamp[2] == ':' && isAsciiDigit(stamp[3]) && stamp[5] == ':';
    const bool syslog = stamp.size() >= 15 && isAsciiAlpha(stamp[0]) && stamp[3] == ' ' &&
                        stamp[9] == ':' && stamp[12] == ':';
    shape.dated += isoDate || clock || syslog ? 1 : 0;
}

bool onlySharedComments(const PlainDataShape& shape) {
    // A text without any content has no comments either, so it gives false rather than a match of
    // zero with zero.
    return shape.nonEmpty > 0 && shape.sharedComments == shape.nonEmpty;
}

bool looksLikePlainData(const PlainDataShape& shape) {
    // These two signs come from the first line with content and hold for texts of any length, so
    // they are tested before the minimum of three lines.
    if (shape.licenceTitle || shape.tracebackFirst) {
        return true;
    }
    const int nonEmpty = shape.nonEmpty;
    if (nonEmpty < 3) {
        return false;
    }
    if (shape.changeLogHeads > 0 || shape.copyrightFields >= 3) {
        return true;
    }
    // Nine tenths, in whole numbers: 9 of 10 lines pass with 90 against 90. Of three lines all
    // must fit, since 2 gives 20 against 27.
    const auto share = [nonEmpty](int n) { return n * 10 >= nonEmpty * 9; };
    // A title line or two beside the records, as a checklist or a trace has.
    const bool records =
        shape.dataRecords >= 2 && (shape.dataRecords + shape.hashComments + 2) * 10 >= nonEmpty * 9;
    // Half the lines are enough for dates, as log entries run on over undated lines. For records,
    // two among four lines pass, (2 + 0 + 2) * 10 = 40 against 36, but two among five do not, 40
    // against 45.
    return share(shape.singleWords) || share(shape.sameCommas) || shape.dated * 2 >= nonEmpty ||
           records;
}

} // namespace glyphora::detect
