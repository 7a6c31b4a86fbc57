// @file The confusion rules: each looks for the signs one side of a pair has and the other lacks.
#include "detect/confusions.h"

#include "detect/languages.h"
#include "detect/text_scan.h"

#include <algorithm>
#include <cstddef>

namespace glyphora::detect {
namespace {

// A TypeScript text of more lines than this without one type annotation is JavaScript.
constexpr std::size_t TYPED_LINES = 20;

// `bytes` is AsciiSet(line): most lines lack one of a word's bytes, which settles it at once.
bool hasWord(const AsciiSet& bytes, std::string_view line, const Needle& needle,
             std::uint64_t& steps) {
    if (!hasAll(bytes, needle)) {
        return false;
    }
    const std::string_view word = needle.text;
    std::size_t at = findFrom(line, word, 0, steps);
    while (at != std::string_view::npos) {
        const bool before = at == 0 || !isIdentifierByte(line[at - 1]);
        const std::size_t end = at + word.size();
        const bool after = end >= line.size() || !isIdentifierByte(line[end]);
        if (before && after) {
            return true;
        }
        at = findFrom(line, word, at + 1, steps);
    }
    return false;
}

// "a::b": a name in a namespace or class, which C cannot write.
bool hasQualifiedName(std::string_view line, std::uint64_t& steps) {
    for (std::size_t at = findFrom(line, "::", 0, steps); at != std::string_view::npos;
         at = findFrom(line, "::", at + 2, steps)) {
        if (at > 0 && (isIdentifierByte(line[at - 1]) || line[at - 1] == '>') &&
            at + 2 < line.size() && (isAsciiAlpha(line[at + 2]) || line[at + 2] == '_')) {
            return true;
        }
    }
    return false;
}

void addCFamilyLine(CFamilySigns& signs, const TextLine& line, std::uint64_t& steps) {
    const std::string_view rest = line.rest;
    if (rest.empty()) {
        return;
    }
    const char lead = rest[0];
    if ((lead == '@' && (startsWith(rest, "@interface") || startsWith(rest, "@implementation") ||
                         startsWith(rest, "@protocol") || startsWith(rest, "@property") ||
                         startsWith(rest, "@synthesize"))) ||
        startsWith(rest, "#import") || startsWith(rest, "NS_ASSUME_NONNULL")) {
        ++signs.objectiveC;
    }
    // Beyond two C++ signs only Objective-C's can change what the caller decides.
    if (signs.cpp >= 2) {
        return;
    }
    if (lead == '#' && startsWith(rest, "#include \"") &&
        (contains(rest, ".hpp\"", steps) || contains(rest, ".hh\"", steps) ||
         contains(rest, ".hxx\"", steps))) {
        ++signs.cpp;
        return;
    }
    if (lead == '#' && startsWith(rest, "#include <")) {
        const std::string_view header = rest.substr(10, findFrom(rest, '>', 10, steps) - 10);
        if (header.find('.') == std::string_view::npos || contains(header, ".hpp", steps) ||
            contains(header, ".hh", steps)) {
            ++signs.cpp; // <vector>, <memory>, <boost/any.hpp>
        } else if (contains(header, ".h", steps)) {
            signs.cOnly = true;
        }
        return;
    }
    if (lead == '#' || lead == '*' || startsWith(rest, "//") || startsWith(rest, "/*")) {
        return;
    }
    const AsciiSet& bytes = line.bytes;
    if (contains(bytes, rest, "std::", steps) || hasWord(bytes, rest, "namespace", steps) ||
        hasWord(bytes, rest, "template", steps) || hasWord(bytes, rest, "nullptr", steps) ||
        hasWord(bytes, rest, "constexpr", steps) || hasWord(bytes, rest, "typename", steps) ||
        startsWith(rest, "public:") || startsWith(rest, "private:") ||
        startsWith(rest, "protected:") || hasWord(bytes, rest, "virtual", steps) ||
        (startsWith(rest, "class ") && !bytes.has('(')) ||
        (bytes.has(':') && (contains(rest, "::~", steps) || hasQualifiedName(rest, steps)))) {
        ++signs.cpp;
    }
    if (startsWith(rest, "typedef struct")) {
        signs.cOnly = true;
    }
}

// `annotation` in `line`, not followed by more of a name (": any" is not ": anyValue").
bool hasAnnotation(std::string_view line, std::string_view annotation, std::uint64_t& steps) {
    std::size_t at = findFrom(line, annotation, 0, steps);
    while (at != std::string_view::npos) {
        const std::size_t end = at + annotation.size();
        if (end >= line.size() || !isIdentifierByte(line[end]) ||
            !isIdentifierByte(annotation.back())) {
            return true;
        }
        at = findFrom(line, annotation, at + 1, steps);
    }
    return false;
}

// A type annotation or a declaration JavaScript cannot have; `rest` has no leading blanks and
// `bytes` is AsciiSet(rest).
bool isTypeScriptLine(std::string_view rest, const AsciiSet& bytes, std::uint64_t& steps) {
    if (rest.empty() || rest[0] == '*' || startsWith(rest, "//") || startsWith(rest, "/*")) {
        return false; // comments
    }
    if (rest[0] == 'e' && startsWith(rest, "export ")) {
        rest = trimStart(rest.substr(7));
    }
    if (!rest.empty() && rest[0] == 'd' && startsWith(rest, "default ")) {
        rest = trimStart(rest.substr(8));
    }
    constexpr AsciiSet DECLARATION_LEADS("itdenapr");
    if (!rest.empty() && DECLARATION_LEADS.has(rest[0]) &&
        (startsWith(rest, "interface ") || startsWith(rest, "type ") ||
         startsWith(rest, "declare ") || startsWith(rest, "enum ") ||
         startsWith(rest, "namespace ") || startsWith(rest, "abstract class") ||
         startsWith(rest, "import type ") || startsWith(rest, "private ") ||
         startsWith(rest, "public ") || startsWith(rest, "protected ") ||
         startsWith(rest, "readonly "))) {
        return true;
    }
    // ": type" annotations: every ": " of the line, and the type after it.
    for (std::size_t colon = bytes.has(':') ? findFrom(rest, ": ", 0, steps)
                                            : std::string_view::npos;
         colon != std::string_view::npos; colon = findFrom(rest, ": ", colon + 1, steps)) {
        const std::string_view type = rest.substr(colon + 2);
        for (const std::string_view word :
             {"string", "number", "boolean", "void", "any", "unknown", "never"}) {
            if (startsWith(type, word) &&
                (type.size() == word.size() || !isIdentifierByte(type[word.size()]))) {
                return true;
            }
        }
        if (startsWith(type, "Array<") || startsWith(type, "Record<") ||
            startsWith(type, "readonly ") ||
            (colon > 0 && rest[colon - 1] == ')' && startsWith(type, "Promise<"))) {
            return true;
        }
    }
    return (bytes.has('<') && bytes.has('T') &&
            (contains(rest, "<T>(", steps) || contains(rest, "<T,", steps))) ||
           (hasAll(bytes, " as const") && hasAnnotation(rest, " as const", steps)) ||
           (hasAll(bytes, " implements ") && contains(rest, " implements ", steps));
}

// Lines with TypeScript's signs. Counted only for the texts that need them, in a walk of their
// own: the searches cost more than any other line rule, and most texts are not scripts.
int typeScriptSigns(std::string_view text, std::uint64_t& steps) {
    int signs = 0;
    LineReader lines(text, steps);
    std::string_view raw;
    while (lines.next(raw)) {
        const TextLine line = textLine(raw);
        signs += isTypeScriptLine(line.rest, line.bytes, steps) ? 1 : 0;
    }
    return signs;
}

bool isTomlValue(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    const char c = value[0];
    if (c == '"' || c == '\'' || c == '[' || c == '{' || c == '-' || c == '+' || isAsciiDigit(c)) {
        if (isAsciiDigit(c) || c == '-' || c == '+') {
            // A number or a date: digits and its punctuation only.
            for (const char d : value) {
                if (!(isAsciiDigit(d) || d == '.' || d == '-' || d == '+' || d == ':' || d == '_' ||
                      d == 'e' || d == 'E' || d == 'T' || d == 'Z' || d == ' ')) {
                    return false;
                }
            }
        }
        return true;
    }
    return value == "true" || value == "false";
}

} // namespace

namespace {

// "export NAME=value", "alias ll='ls -l'", "PS1=...": not "export const x = 1;".
bool isShellAssignment(std::string_view rest) {
    if (startsWith(rest, "PS1=") || startsWith(rest, "shopt -")) {
        return true;
    }
    std::string_view name;
    if (startsWith(rest, "export ")) {
        name = rest.substr(7);
    } else if (startsWith(rest, "alias ")) {
        name = rest.substr(6);
    } else {
        return false;
    }
    const std::string_view word = leadingIdentifier(name);
    return !word.empty() && word.size() < name.size() && name[word.size()] == '=';
}

} // namespace

void addKeyValueLine(KeyValueShape& shape, const TextLine& line, std::uint64_t& steps) {
    const std::string_view rest = line.trimmed;
    const bool wasContinuing = shape.continuing;
    shape.continuing = !rest.empty() && rest.back() == '\\';
    if (wasContinuing || rest.empty() || rest[0] == '#' || rest[0] == ';') {
        return;
    }
    if (rest[0] == '!') {
        ++shape.bangComments;
        return;
    }
    ++shape.lines;
    shape.shellLines += isShellAssignment(rest) ? 1 : 0;
    if (rest[0] == '[' && rest.back() == ']') {
        ++(startsWith(rest, "[[") ? shape.arrayTables : shape.sections);
        return;
    }
    const bool equals = line.bytes.has('=');
    const bool colon = line.bytes.has(':');
    if (!equals && !colon) {
        return;
    }
    // Only a line that could be a pair is asked whether it is code.
    shape.codeLines += rest.back() == ';' || rest.back() == ',' ||
                               contains(line.bytes, rest, "require(", steps) ||
                               contains(line.bytes, rest, "function", steps) ||
                               contains(line.bytes, rest, "=>", steps)
                           ? 1
                           : 0;
    // The first separator: one find when the line has one kind; a loop, not find_first_of (which
    // searches the set anew at every byte), when it has both.
    steps += rest.size();
    std::size_t sep = 0;
    if (equals != colon) {
        sep = std::min(rest.find(equals ? '=' : ':'), rest.size());
    } else {
        while (sep < rest.size() && rest[sep] != '=' && rest[sep] != ':') {
            ++sep;
        }
    }
    if (sep == rest.size() || sep == 0) {
        return;
    }
    steps += rest.size(); // the key's walk and the value's
    ++shape.pairs;
    if (rest[sep] == '=') {
        ++shape.equalsPairs;
        bool plainKey = true;
        for (const char c : trimEnd(rest.substr(0, sep))) {
            if (!isIdentifierByte(c) && c != '.' && c != '-' && c != ' ' && c != '/' && c != '"') {
                plainKey = false;
                break;
            }
        }
        shape.plainKeyEquals += plainKey ? 1 : 0;
    }
    const std::string_view value = trim(rest.substr(sep + 1));
    shape.typedValues += isTomlValue(value) ? 1 : 0;
    shape.quotedValues += !value.empty() && (value[0] == '"' || value[0] == '\'') ? 1 : 0;
    shape.continued += rest.back() == '\\' ? 1 : 0;
}

namespace {

std::string_view keyValueLanguage(std::string_view guess, const KeyValueShape& shape) {
    if (shape.pairs == 0) {
        return shape.sections > 0 && guess == INI ? INI : guess;
    }
    const bool tomlValues = shape.typedValues * 10 >= shape.pairs * 9 &&
                            shape.equalsPairs * 10 >= shape.pairs * 9 &&
                            (shape.quotedValues > 0 || shape.arrayTables > 0);
    if (tomlValues && shape.bangComments == 0 && shape.continued == 0) {
        return TOML;
    }
    if (shape.sections > 0 || shape.arrayTables > 0) {
        return INI;
    }
    return PROPERTIES;
}

// Markdown's own marks. reStructuredText shares its underlined headings, so those count only
// beside a mark reStructuredText lacks.
struct MarkdownShape {
    int atxHeadings = 0;       // "# Title"
    int underlined = 0;        // "Title" over "=====" or "-----"
    int fences = 0;            // "```"
    int links = 0;             // "[text](target)"
    int codeSpans = 0;         // "`code`"
    int listItems = 0;         // "- item", "* item"
    bool restructured = false; // ".. directive::", "``literal``"
    int hashRuns = 0;          // "# " lines right after another "#" line: comments
    int tableRules = 0;        // "|---|:--|", a pipe table's head rule
    bool headingFirst = false; // the first line is "# Title", a blank line follows
};

bool isTableRule(std::string_view line, std::uint64_t& steps) {
    line = trim(line);
    if (line.size() < 5 || line[0] != '|') {
        return false;
    }
    steps += line.size();
    int dashes = 0;
    for (const char c : line) {
        if (c != '|' && c != '-' && c != ':' && c != ' ') {
            return false;
        }
        dashes += c == '-' ? 1 : 0;
    }
    return dashes >= 3;
}

MarkdownShape markdownShape(std::string_view text, std::uint64_t& steps) {
    MarkdownShape shape;
    LineReader lines(text, steps);
    std::string_view line;
    std::string_view previous;
    int number = 0;
    bool firstIsHeading = false;
    while (lines.next(line)) {
        const std::string_view before = previous;
        previous = line;
        ++number;
        if (number == 2 && firstIsHeading && trim(line).empty()) {
            shape.headingFirst = true;
        }
        if (isTableRule(line, steps)) {
            ++shape.tableRules;
            continue;
        }
        if (startsWith(line, "```") || startsWith(line, "~~~")) {
            ++shape.fences;
            continue;
        }
        if (startsWith(line, ".. ") || contains(line, "``", steps)) {
            shape.restructured = true;
        }
        const bool ruleLead = line.size() >= 3 && (line[0] == '=' || line[0] == '-');
        steps += ruleLead ? line.size() : 0;
        if (ruleLead && line.find_first_not_of(line[0]) == std::string_view::npos &&
            !trim(before).empty()) {
            ++shape.underlined;
            continue;
        }
        std::size_t level = 0;
        while (level < line.size() && line[level] == '#') {
            ++level;
        }
        if (level >= 1 && level <= 6 && level + 1 < line.size() && line[level] == ' ' &&
            isAsciiAlpha(line[level + 1])) {
            ++shape.atxHeadings;
            firstIsHeading = firstIsHeading || number == 1;
            if (startsWith(before, "#")) {
                ++shape.hashRuns;
            }
        }
        const std::size_t close = findFrom(line, "](", 0, steps);
        if (close != std::string_view::npos && findFrom(line, '[', 0, steps) < close) {
            ++shape.links;
        }
        const std::size_t tick = findFrom(line, '`', 0, steps);
        if (tick != std::string_view::npos && tick + 2 < line.size() && line[tick + 1] != '`' &&
            findFrom(line, '`', tick + 2, steps) != std::string_view::npos) {
            ++shape.codeSpans;
        }
        if (startsWith(line, "- ") || startsWith(line, "* ")) {
            ++shape.listItems;
        }
    }
    return shape;
}

bool hasLatexSigns(std::string_view text, std::uint64_t& steps) {
    // Commands of LaTeX alone: macro files written for both formats use \ProvidesFile,
    // \newcommand or \section too.
    for (const std::string_view command :
         {"\\documentclass", "\\usepackage", "\\NeedsTeXFormat{LaTeX", "\\ProvidesClass",
          "\\ProvidesPackage", "\\RequirePackage", "\\begin{document}", "\\DeclareOption"}) {
        if (contains(text, command, steps)) {
            return true;
        }
    }
    // Plain TeX macro sets define \begin and \section of their own, so these count only
    // together.
    int usual = 0;
    for (const std::string_view command :
         {"\\begin{", "\\section{", "\\newcommand", "\\renewcommand", "\\newenvironment",
          "\\makeatletter", "\\item ", "\\label{", "\\textbf{", "\\emph{"}) {
        usual += contains(text, command, steps) ? 1 : 0;
    }
    return usual >= 3;
}

// Python's statements Octave has not: "def f(x):", "import x", "from x import y", "class X:".
int pythonSigns(std::string_view text, int& matlabSigns, std::uint64_t& steps) {
    int signs = 0;
    LineReader lines(text, steps);
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view rest = trim(line);
        if (rest.empty()) {
            continue;
        }
        const bool block = rest.back() == ':';
        if ((block && (startsWith(rest, "def ") || startsWith(rest, "class "))) ||
            startsWith(rest, "import ") ||
            (startsWith(rest, "from ") && contains(rest, " import ", steps)) ||
            startsWith(rest, "if __name__")) {
            ++signs;
        }
        if ((startsWith(rest, "function ") && !block) || startsWith(rest, "endfunction") ||
            startsWith(rest, "end%") || rest == "end" || rest == "end;" || rest[0] == '%') {
            ++matlabSigns;
        }
    }
    return signs;
}

// Lines only assembly has: labels, directives, instructions without C's punctuation at the end.
bool hasAssemblyLines(std::string_view text, std::uint64_t& steps) {
    LineReader lines(text, steps);
    std::string_view line;
    // Licence headers in block comments are prose, whose lines look like "word word".
    bool inComment = false;
    while (lines.next(line)) {
        const std::string_view rest = trim(line);
        const bool opens = contains(rest, "/*", steps);
        const bool closes = contains(rest, "*/", steps);
        if (inComment || opens) {
            steps += inComment && opens ? 2 * rest.size() : 0; // the two reverse searches
            inComment = !closes || (inComment && opens && rest.rfind("/*") > rest.rfind("*/"));
            continue;
        }
        if (rest.empty() || rest[0] == '#' || rest[0] == '/' || rest[0] == '*') {
            continue;
        }
        const char last = rest.back();
        if (last == ';' || last == '{' || last == '}' || last == ')' || last == ',' ||
            last == '\\') {
            continue;
        }
        const std::string_view word = leadingIdentifier(rest);
        if (rest[0] == '.' || (!word.empty() && word.size() < rest.size() &&
                               (rest[word.size()] == ':' || isBlank(rest[word.size()])))) {
            return true;
        }
    }
    return false;
}

// An ECMAScript module line ("import x from '...'", "export const"), which C never has; `rest`
// has no leading blanks and `bytes` is AsciiSet(rest).
bool isModuleLine(std::string_view rest, const AsciiSet& bytes, std::uint64_t& steps) {
    if (contains(bytes, rest, "require('", steps) && contains(bytes, rest, "const ", steps)) {
        return true;
    }
    if (startsWith(rest, "import ")) {
        return contains(rest, " from '", steps) || contains(rest, " from \"", steps) ||
               startsWith(rest, "import '") || startsWith(rest, "import type ");
    }
    if (startsWith(rest, "export ")) {
        const std::string_view exported = rest.substr(7);
        return startsWith(exported, "default ") || startsWith(exported, "const ") ||
               startsWith(exported, "function ") || startsWith(exported, "type ") ||
               startsWith(exported, "interface ") || startsWith(exported, "class ") ||
               startsWith(exported, "{");
    }
    return startsWith(rest, "module.exports");
}

// A line of Python alone: "from a.b import c", "def f(x):", "class C(B):", "if __name__";
// `rest` is trimmed and not empty.
bool isPythonStatement(std::string_view rest, std::uint64_t& steps) {
    constexpr AsciiSet LEADS("fdcai");
    if (!LEADS.has(rest[0])) {
        return false;
    }
    // Ruby's "def f # :nodoc:" ends in a colon too.
    const bool block = rest.back() == ':' && !contains(rest, "#", steps);
    return (startsWith(rest, "from ") && contains(rest, " import ", steps) &&
            !contains(rest, "'", steps) && !contains(rest, "\"", steps) &&
            !contains(rest, ";", steps)) ||
           (block && (startsWith(rest, "def ") || startsWith(rest, "class ") ||
                      startsWith(rest, "async def "))) ||
           startsWith(rest, "if __name__ ==");
}

// Pascal's comments and directives: "{ text }" lines, "(* text *)", "{$mode objfpc}"; `rest` is
// trimmed.
bool isPascalCommentLine(std::string_view rest, std::uint64_t& steps) {
    if (rest.empty() || (rest[0] != '{' && rest[0] != '(')) {
        return false;
    }
    return startsWith(rest, "{$") || startsWith(rest, "(*") ||
           (rest.size() >= 3 && rest[0] == '{' && rest.back() == '}' &&
            (isAsciiAlpha(rest[1]) || rest[1] == '*' || rest[1] == ' ') &&
            !contains(rest, ";", steps) && !contains(rest, "(", steps) &&
            !contains(rest, "=", steps) && !contains(rest, ":", steps) &&
            !contains(rest, ",", steps));
}

// Java's "package a.b;" line, which no C-family header has; `rest` is trimmed.
bool isJavaPackageLine(std::string_view rest) {
    return startsWith(rest, "package ") && !rest.empty() && rest.back() == ';';
}

} // namespace

namespace {

bool startsJsonValue(std::string_view s) {
    if (s.empty()) {
        return true;
    }
    const char c = s[0];
    return c == '"' || c == '{' || c == '[' || c == '-' || isAsciiDigit(c) ||
           startsWith(s, "true") || startsWith(s, "false") || startsWith(s, "null");
}

// Whether `trimmed` can be a line of a JSON value laid out one member or item per line (or of a
// configuration file's JSON with comments), judged by its first bytes.
bool couldBeJsonLine(std::string_view trimmed) {
    if (trimmed.empty() || trimmed[0] == '"' || startsWith(trimmed, "//") ||
        startsWith(trimmed, "/*") || trimmed[0] == '*') {
        return true;
    }
    const char c = trimmed[0];
    const std::string_view after = trimStart(trimmed.substr(1));
    if (c == '{') {
        return after.empty() || after[0] == '"' || after[0] == '}';
    }
    if (c == '[') {
        return startsJsonValue(after) || after[0] == ']';
    }
    if (c == '}' || c == ']') {
        return after.empty() || after[0] == ',' || after[0] == '}' || after[0] == ']';
    }
    return startsJsonValue(trimmed);
}

void addIdiomLine(ConfusionSigns& signs, const TextLine& line, std::uint64_t& steps) {
    const std::string_view rest = line.trimmed;
    if (rest.empty()) {
        return;
    }
    const AsciiSet& bytes = line.bytes;
    const bool statementEnd = rest.back() == ';';
    const auto has = [&](const Needle& needle) { return contains(bytes, rest, needle, steps); };

    // An annotation, "@Override", "@GetMapping(...)": C# writes attributes in brackets.
    const bool annotation = rest.size() > 1 && rest[0] == '@' && rest[1] >= 'A' && rest[1] <= 'Z';
    const bool java = annotation || startsWith(rest, "import java.") ||
                      startsWith(rest, "import javax.") || has("System.out.print") ||
                      has("System.err.print") || has("String[] args") || has("<>()") ||
                      has(".stream()") || has("Collectors.");
    signs.javaIdioms += java ? 1 : 0;

    const bool member = startsWith(rest, "public ") || startsWith(rest, "private ") ||
                        startsWith(rest, "protected ") || startsWith(rest, "internal ");
    const bool namespaceLine =
        startsWith(rest, "namespace ") && !bytes.has(':') && (bytes.has('.') || statementEnd);
    const bool csharp = (startsWith(rest, "using System") && statementEnd) || namespaceLine ||
                        has("Console.Write") || has("string[] args") || has("{ get; ") ||
                        (member && has(" => "));
    signs.csharpIdioms += csharp ? 1 : 0;

    if (bytes.has('$')) {
        // A statement of a "$variable" ends in ";" in PHP (and in Perl, told by its "my");
        // jQuery's "$(...)" is no variable, nor is "function($)" a PHP parameter list.
        const bool variable =
            rest[0] == '$' && rest.size() > 1 && (isAsciiAlpha(rest[1]) || rest[1] == '_');
        const bool statement = statementEnd && variable && (bytes.has('=') || has("->"));
        const bool parameters = has("function ") && (has("($") || has(" $")) && !has("($)");
        const bool php = has("$this->") || parameters || has("$_GET[") || has("$_POST[") ||
                         has("$_SERVER[") || (statementEnd && startsWith(rest, "echo $")) ||
                         statement;
        signs.phpIdioms += php ? 1 : 0;
        signs.notPhpLines +=
            startsWith(rest, "my $") || startsWith(rest, "my (") || startsWith(rest, "our $") ? 1
                                                                                              : 0;
    }
    signs.notPhpLines += startsWith(rest, "sub ") || startsWith(rest, "use strict") ||
                                 startsWith(rest, "macro_rules!") || startsWith(rest, "fn ") ||
                                 startsWith(rest, "pub fn ") || startsWith(rest, "let ")
                             ? 1
                             : 0;
}

} // namespace

void addConfusionLine(ConfusionSigns& signs, const TextLine& line, std::uint64_t& steps) {
    const std::string_view trimmed = line.trimmed;
    addIdiomLine(signs, line, steps);
    signs.notJsonLines += couldBeJsonLine(trimmed) ? 0 : 1;
    if (!trimmed.empty()) {
        signs.pythonStatements += isPythonStatement(trimmed, steps) ? 1 : 0;
    }
    signs.pascalComments += isPascalCommentLine(trimmed, steps) ? 1 : 0;
    signs.javaPackage = signs.javaPackage || isJavaPackageLine(trimmed);
    signs.moduleLines += isModuleLine(line.rest, line.bytes, steps) ? 1 : 0;
    addCFamilyLine(signs.cFamily, line, steps);
    signs.markdownTable = signs.markdownTable ||
                          (!trimmed.empty() && trimmed[0] == '|' && isTableRule(trimmed, steps));
}

std::string_view fortranForm(std::string_view text, std::uint64_t& steps) {
    int fixedComments = 0; // "C", "c" or "*" in column 1
    int freeLines = 0;     // code starting before column 7, or a trailing "&"
    int fixedLines = 0;    // code from column 7 on
    LineReader lines(text, steps);
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view rest = trimEnd(line);
        if (rest.empty()) {
            continue;
        }
        const char first = rest[0];
        if ((first == 'c' || first == 'C' || first == '*') &&
            (rest.size() == 1 || !isAsciiAlpha(rest[1]) || isBlank(rest[1]))) {
            ++fixedComments;
            continue;
        }
        if (first == '!' || trimStart(rest)[0] == '!') {
            continue;
        }
        if (rest.back() == '&') {
            ++freeLines;
            continue;
        }
        if (first == '\t') {
            ++fixedLines; // tab-format lines of fixed form
            continue;
        }
        std::size_t column = 0;
        while (column < rest.size() && (rest[column] == ' ' || isAsciiDigit(rest[column]))) {
            ++column;
        }
        if (column >= 6) {
            ++fixedLines;
        } else if (column < 5 && column < rest.size() && isAsciiAlpha(rest[column])) {
            ++freeLines;
        }
    }
    if (fixedComments > 0 && freeLines * 4 <= fixedLines) {
        return FORTRAN_FIXED;
    }
    return freeLines * 10 < fixedLines ? FORTRAN_FIXED : FORTRAN_FREE;
}

std::string_view luaLanguage(std::string_view text, std::uint64_t& steps) {
    int locals = 0;   // "local x = ...", "local function f()"
    int blocks = 0;   // "function m.f(...)", "end", "... then", "elseif ...", "... do"
    int comments = 0; // "-- ...", "--[[ ... ]]"
    int cEndings = 0; // lines ending in ";" or "{": C's family, not Lua
    LineReader lines(text, steps);
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view rest = trim(line);
        if (rest.empty()) {
            continue;
        }
        if (startsWith(rest, "--")) {
            ++comments;
            continue;
        }
        if (startsWith(rest, "local ")) {
            ++locals;
        }
        const bool function = startsWith(rest, "function ") || startsWith(rest, "local function ");
        if ((function && contains(rest, "(", steps) && rest.back() != '{') || rest == "end" ||
            rest == "end)" || rest == "end," || startsWith(rest, "elseif ") ||
            (rest.size() > 5 && rest.substr(rest.size() - 5) == " then") ||
            (rest.size() > 3 && rest.substr(rest.size() - 3) == " do")) {
            ++blocks;
        }
        if (rest.back() == ';' || rest.back() == '{') {
            ++cEndings;
        }
    }
    const bool shaped = locals >= 1 && blocks >= 2 && comments >= 1;
    return shaped && cEndings * 4 < locals + blocks ? LUA : std::string_view{};
}

std::string_view pythonLanguage(std::string_view text, std::uint64_t& steps) {
    int matlabSigns = 0;
    const int signs = pythonSigns(text, matlabSigns, steps);
    int braces = 0; // lines ending in "{" or ";": the C family, Perl, PHP
    LineReader lines(text, steps);
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view rest = trimEnd(line);
        braces += !rest.empty() && (rest.back() == '{' || rest.back() == ';') ? 1 : 0;
    }
    return signs >= 3 && braces * 4 < signs && matlabSigns * 4 < signs ? PYTHON
                                                                       : std::string_view{};
}

// "key:" or "- key:" with a key of YAML's plain scalars, and nothing or a blank after the colon.
bool isYamlKeyLine(std::string_view rest, bool& emptyValue) {
    if (startsWith(rest, "- ")) {
        rest = trimStart(rest.substr(2));
    }
    std::size_t n = 0;
    while (n < rest.size() && (isIdentifierByte(rest[n]) || rest[n] == '-' || rest[n] == '.' ||
                               rest[n] == '/' || rest[n] == '"' || rest[n] == '\'')) {
        ++n;
    }
    if (n == 0 || n >= rest.size() || rest[n] != ':') {
        return false;
    }
    emptyValue = n + 1 == rest.size();
    return emptyValue || rest[n + 1] == ' ';
}

std::string_view yamlLanguage(std::string_view text, std::uint64_t& steps) {
    int keys = 0;
    int nested = 0; // "key:" with its value on the more indented lines below
    int other = 0;  // an unindented line that is neither a key, an item nor a document mark
    bool documentStart = false;
    std::size_t openIndent = std::string_view::npos;
    LineReader lines(text, steps);
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view rest = trim(line);
        if (rest.empty() || rest[0] == '#') {
            continue;
        }
        const std::size_t indent = line.size() - trimStart(line).size();
        if (openIndent != std::string_view::npos && indent > openIndent) {
            ++nested;
        }
        openIndent = std::string_view::npos;
        if (rest == "---" || rest == "...") {
            documentStart = true;
            continue;
        }
        bool emptyValue = false;
        if (isYamlKeyLine(rest, emptyValue)) {
            ++keys;
            if (emptyValue) {
                openIndent = indent;
            }
        } else if (indent == 0 && !startsWith(rest, "- ") && rest != "-") {
            ++other;
        }
    }
    return keys >= 3 && other * 20 <= keys && (nested > 0 || documentStart) ? YAML
                                                                            : std::string_view{};
}

std::string_view texLanguage(std::string_view text, std::uint64_t& steps) {
    int code = 0;       // lines neither blank nor "%" comments
    int commands = 0;   // lines that start with "\name"
    int semicolons = 0; // lines that end in ";": MATLAB, PostScript and Erlang code, not TeX
    LineReader lines(text, steps);
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view rest = trim(line);
        if (rest.empty() || rest[0] == '%') {
            continue;
        }
        ++code;
        if (rest.size() >= 2 && rest[0] == '\\' && isAsciiAlpha(rest[1])) {
            ++commands;
        }
        semicolons += rest.back() == ';' ? 1 : 0;
    }
    // A README that shows a few \input lines is prose about TeX.
    if (commands < 3 || commands * 2 < code || semicolons * 4 > commands) {
        return {};
    }
    return hasLatexSigns(text, steps) ? LATEX : TEX;
}

std::string_view lispCommentLanguage(std::string_view text, std::uint64_t& steps) {
    int headerLines = 0; // ";;; ..." and ";;;; ...", the Lisp family's file and section comments
    LineReader lines(text, steps);
    std::string_view line;
    while (lines.next(line)) {
        headerLines += startsWith(line, ";;;") ? 1 : 0;
    }
    if (headerLines < 3) {
        return {};
    }
    return contains(text, "(define ", steps) || contains(text, "(define-module", steps) ? SCHEME
                                                                                        : LISP;
}

std::string_view keyValueFileLanguage(const KeyValueShape& shape) {
    // Assignments of a shell's start-up file, or of a script's module stubs.
    if (shape.shellLines >= 2 && shape.shellLines * 5 >= shape.lines) {
        return SHELL;
    }
    if (shape.pairs < 3 || shape.codeLines * 4 >= shape.lines ||
        (shape.plainKeyEquals + shape.sections + shape.arrayTables) * 10 < (shape.lines) * 9) {
        return {};
    }
    return keyValueLanguage(INI, shape);
}

std::string_view markdownLanguage(std::string_view text, std::uint64_t& steps) {
    MarkdownShape m = markdownShape(text, steps);
    if (m.hashRuns * 2 >= m.atxHeadings) {
        m.atxHeadings = 0;
    }
    const bool inline_ = m.links >= 1 || m.codeSpans >= 1 || m.fences >= 2;
    const bool marked =
        (m.atxHeadings >= 1 && (inline_ || m.atxHeadings >= 2 || m.listItems >= 2)) ||
        (m.underlined >= 1 && inline_ && !m.restructured) || (m.fences >= 2 && m.links >= 1) ||
        m.tableRules >= 1 || (m.headingFirst && m.hashRuns == 0);
    return marked ? MARKDOWN : std::string_view{};
}

std::string_view resolveConfusion(std::string_view guess, std::string_view text,
                                  const ConfusionSigns& signs, const KeyValueShape& shape,
                                  std::uint64_t& steps) {
    int typeScript = -1; // counted when a rule below asks
    // "$this->" and "function f($x)" are PHP's, written without "<?php" in a paste.
    if (guess != PHP && signs.phpIdioms >= 2 && signs.notPhpLines == 0) {
        return PHP;
    }
    // Java and C# share most of their words; their libraries' and entry points' names do not.
    if (guess == JAVA || guess == CSHARP || guess == C || guess == CPP || guess == D) {
        const bool either = guess == JAVA || guess == CSHARP;
        if (signs.javaIdioms > signs.csharpIdioms &&
            (either || (signs.javaIdioms >= 2 && signs.csharpIdioms == 0))) {
            return JAVA;
        }
        if (signs.csharpIdioms > signs.javaIdioms &&
            (either || (signs.csharpIdioms >= 2 && signs.javaIdioms == 0))) {
            return CSHARP;
        }
    }
    // Statements no other language writes so; comment heads tilt the table away from them.
    if (guess != PYTHON && signs.pythonStatements >= 2) {
        return PYTHON;
    }
    // Languages whose comments start with "%", like TeX's.
    if (guess == MATLAB || guess == POSTSCRIPT || guess == ERLANG) {
        const std::string_view tex = texLanguage(text, steps);
        if (!tex.empty()) {
            return tex;
        }
    }
    // Playbooks name shell and PowerShell commands; Markdown's lists look like YAML's.
    if ((guess == SHELL || guess == POWERSHELL || guess == MARKDOWN) &&
        !yamlLanguage(text, steps).empty()) {
        return YAML;
    }
    if ((guess == C || guess == CPP || guess == OBJECTIVE_C || guess == D || guess == JSON ||
         guess == JAVASCRIPT || guess == TYPESCRIPT) &&
        signs.pascalComments >= 3) {
        return PASCAL;
    }
    if (guess == JSON && signs.notJsonLines > 0) {
        return {};
    }
    if (guess == MATLAB) {
        int matlabSigns = 0;
        return pythonSigns(text, matlabSigns, steps) >= 2 && matlabSigns == 0 ? PYTHON : guess;
    }
    if (guess == ASSEMBLY) {
        // A C file of nothing but preprocessor lines reads like an assembly file's head.
        return !hasAssemblyLines(text, steps) &&
                       (contains(text, "#include", steps) || contains(text, "#define", steps))
                   ? C
                   : guess;
    }
    if ((guess == C || guess == CPP || guess == OBJECTIVE_C) && signs.javaPackage) {
        return JAVA;
    }
    if ((guess == C || guess == CPP || guess == OBJECTIVE_C || guess == D) &&
        signs.moduleLines > 0) {
        typeScript = typeScriptSigns(text, steps);
        guess = typeScript >= 2 ? TYPESCRIPT : JAVASCRIPT;
    }
    if (guess == C || guess == CPP || guess == OBJECTIVE_C) {
        const CFamilySigns& family = signs.cFamily;
        if (family.objectiveC > 0) {
            return OBJECTIVE_C;
        }
        if (guess == OBJECTIVE_C) {
            return family.cpp > 0 ? CPP : C;
        }
        if (guess == C && family.cpp >= 2) {
            return CPP;
        }
        if (guess == CPP && family.cpp == 0 && family.cOnly) {
            return C;
        }
        return guess;
    }
    if (guess == JAVASCRIPT || guess == TYPESCRIPT) {
        // Flow's annotations look like TypeScript's, but the file is JavaScript.
        const std::string_view head = firstLines(text, TYPED_LINES);
        steps += head.size();
        if (contains(head, "@flow", steps)) {
            return JAVASCRIPT;
        }
        if (typeScript < 0) {
            typeScript = typeScriptSigns(text, steps);
        }
        if (guess == JAVASCRIPT && typeScript >= 2) {
            return TYPESCRIPT;
        }
        // A TypeScript file long enough shows a type somewhere.
        if (guess == TYPESCRIPT && typeScript == 0 &&
            (head.size() < text.size() || contains(text, "require(", steps) ||
             contains(text, "module.exports", steps) || contains(text, "'use strict'", steps) ||
             contains(text, "\"use strict\"", steps))) {
            return JAVASCRIPT;
        }
        return guess;
    }
    if (guess == INI || guess == PROPERTIES || guess == TOML) {
        return keyValueLanguage(guess, shape);
    }
    if (guess == TEX || guess == LATEX) {
        // LaTeX's own commands decide; without them, plain TeX's catcodes and \input lines
        // overrule a LaTeX guess.
        if (hasLatexSigns(text, steps)) {
            return LATEX;
        }
        const bool plainSigns = contains(text, "\\bye", steps) ||
                                contains(text, "\\catcode", steps) ||
                                contains(text, "\\input ", steps);
        return guess == LATEX && !plainSigns ? LATEX : TEX;
    }
    if (guess == FORTRAN_FREE || guess == FORTRAN_FIXED) {
        return fortranForm(text, steps);
    }
    if (guess == MARKDOWN) {
        return markdownLanguage(text, steps);
    }
    return guess;
}

} // namespace glyphora::detect
