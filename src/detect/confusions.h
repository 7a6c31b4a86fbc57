// @file Rules for the pairs of languages that token statistics tell apart badly.
#pragma once

#include "detect/text_scan.h"

#include <cstdint>
#include <string_view>

namespace glyphora::detect {

// The functions below that read a text add the bytes they read to `steps`.

// "Fortran fixed form" or "Fortran free form", by the layout of the text's lines.
std::string_view fortranForm(std::string_view text, std::uint64_t& steps);

// What C++ has and C lacks; Objective-C's own keywords.
struct CFamilySigns {
    int cpp = 0; // counted up to 2: no rule asks for more
    int objectiveC = 0;
    bool cOnly = false;
};

// The lines the confusion rules count, filled line by line.
struct ConfusionSigns {
    int pythonStatements = 0; // "from a.b import c", "def f(x):", "if __name__ =="
    int pascalComments = 0;   // "{ text }", "(* text *)", "{$mode objfpc}"
    bool javaPackage = false; // "package a.b;"
    int moduleLines = 0;      // ECMAScript's "import x from '...'", "export const"
    CFamilySigns cFamily;
    bool markdownTable = false; // a pipe table's head rule ("|---|:--:|"), which only Markdown has
    // Lines that no JSON value, whole or cut at either end, holds: a word, a command, a "{" after
    // text. Prose with {braces}, LaTeX and TCL blocks read to the table much like JSON.
    int notJsonLines = 0;
    // Idioms a reader knows at a glance, where the table mixes the languages up.
    int javaIdioms = 0;   // "System.out.println", "String[] args", "import java.", "@Override"
    int csharpIdioms = 0; // "using System;", "Console.WriteLine", "namespace X", "{ get; set; }"
    int phpIdioms = 0;    // "$this->", "function f($x", "echo $x;", "$x->f();"
    int notPhpLines = 0;  // Perl's "my $x", "sub f"; Rust's "fn", "let", "macro_rules!"
};

void addConfusionLine(ConfusionSigns& signs, const TextLine& line, std::uint64_t& steps);

// Sections and "key = value" lines: what tells ini, Properties and TOML apart.
struct KeyValueShape {
    int lines = 0;           // not blank, not a comment
    int sections = 0;        // "[name]"
    int arrayTables = 0;     // "[[name]]"
    int pairs = 0;           // "key = value", "key=value", "key: value"
    int equalsPairs = 0;     // with "="
    int typedValues = 0;     // values TOML can read: quoted, numbers, booleans, arrays, tables
    int quotedValues = 0;    // "..." or '...'
    int bangComments = 0;    // "! comment", Java properties only
    int continued = 0;       // a value continued with a trailing backslash
    int plainKeyEquals = 0;  // "key = value" with a key of words, dots and dashes
    int codeLines = 0;       // ending in ";" or ",", or with "require(", "function", "=>"
    int shellLines = 0;      // "export X=", "alias x=", "PS1=": a shell's start-up file
    bool continuing = false; // the line before ended in a backslash
};

void addKeyValueLine(KeyValueShape& shape, const TextLine& line, std::uint64_t& steps);

// The classifier's `guess` after the rules for its known confusions: C, C++ and Objective-C;
// JavaScript and TypeScript; ini, Properties and TOML; TeX and LaTeX; the two Fortran forms;
// Markdown and plain text. `signs` and `shape` are of the lines of `text`. Empty when the rules
// find the guess unsupported.
std::string_view resolveConfusion(std::string_view guess, std::string_view text,
                                  const ConfusionSigns& signs, const KeyValueShape& shape,
                                  std::uint64_t& steps);

// ini, Properties or TOML for a text made of sections and "key = value" lines only, else empty.
std::string_view keyValueFileLanguage(const KeyValueShape& shape);

// "Lua" for a text with Lua's locals, blocks and "--" comments and little of C's punctuation,
// else empty: the fallback for Lua files the token table is unsure of.
std::string_view luaLanguage(std::string_view text, std::uint64_t& steps);

// "Python" for a text of Python's "def f():", "class C:" and import lines, with few of the
// braces and semicolons other languages end lines with, else empty.
std::string_view pythonLanguage(std::string_view text, std::uint64_t& steps);

// "YAML" for a text of "key:" lines, items and indented values, with a nested mapping or a
// "---" document mark, else empty.
std::string_view yamlLanguage(std::string_view text, std::uint64_t& steps);

// "TeX" or "LaTeX" for a text of lines that start with TeX commands ("\\def"), else empty.
std::string_view texLanguage(std::string_view text, std::uint64_t& steps);

// "Lisp" (or "Scheme" with its defines) for a text that opens with ";;;" comment blocks, the
// head of most Lisp files, else empty.
std::string_view lispCommentLanguage(std::string_view text, std::uint64_t& steps);

// "Markdown" for a text with Markdown's headings, fences and links, else empty.
std::string_view markdownLanguage(std::string_view text, std::uint64_t& steps);

} // namespace glyphora::detect
