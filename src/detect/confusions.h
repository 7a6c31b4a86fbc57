// @file Rules for the pairs of languages that token statistics tell apart badly.
#pragma once

#include <string_view>

namespace glyphora::detect {

// "Fortran fixed form" or "Fortran free form", by the layout of the text's lines.
std::string_view fortranForm(std::string_view text);

// The classifier's `guess` after the rules for its known confusions: C, C++ and Objective-C;
// JavaScript and TypeScript; ini, Properties and TOML; TeX and LaTeX; the two Fortran forms;
// Markdown and plain text. Empty when the rules find the guess unsupported.
std::string_view resolveConfusion(std::string_view guess, std::string_view text);

// ini, Properties or TOML for a text made of sections and "key = value" lines only, else empty.
std::string_view keyValueFileLanguage(std::string_view text);

// "Lua" for a text with Lua's locals, blocks and "--" comments and little of C's punctuation,
// else empty: the fallback for Lua files the token table is unsure of.
std::string_view luaLanguage(std::string_view text);

// "Python" for a text of Python's "def f():", "class C:" and import lines, with few of the
// braces and semicolons other languages end lines with, else empty.
std::string_view pythonLanguage(std::string_view text);

// "YAML" for a text of "key:" lines, items and indented values, with a nested mapping or a
// "---" document mark, else empty.
std::string_view yamlLanguage(std::string_view text);

// "TeX" or "LaTeX" for a text of lines that start with TeX commands ("\\def"), else empty.
std::string_view texLanguage(std::string_view text);

// "Lisp" (or "Scheme" with its defines) for a text that opens with ";;;" comment blocks, the
// head of most Lisp files, else empty.
std::string_view lispCommentLanguage(std::string_view text);

// True for a text with a pipe table's head rule ("|---|:--:|"), which only Markdown has.
bool hasMarkdownTable(std::string_view text);

// "Markdown" for a text with Markdown's headings, fences and links, else empty.
std::string_view markdownLanguage(std::string_view text);

} // namespace glyphora::detect
