// @file Signs that name a text's language outright: shebangs, modelines, document headers and
// the structure of languages too rare in the training sources for the token table.
#pragma once

#include <string_view>

namespace glyphora::detect {

// The language of a script run by `interpreter` ("python3.11", "/usr/bin/tclsh", "bash"), or
// empty.
std::string_view interpreterLanguage(std::string_view interpreter);

// The language a "#!" first line names, following "env" and its options; a shell script that
// hands itself to another interpreter with exec ("exec tclsh "$0"") is that interpreter's.
std::string_view shebangLanguage(std::string_view text);

// The language a vim modeline (first or last five lines) or an emacs "-*- -*-" line (first two)
// names.
std::string_view modelineLanguage(std::string_view text);

// The language its first bytes declare: "<?xml", "<?php", "<!DOCTYPE html", "%!PS", a LaTeX
// document class, a unified diff, a JSON value. `truncated` says the text was cut to the window.
std::string_view headerLanguage(std::string_view text, bool truncated);

// VHDL, Verilog, Batch, PowerShell, NSIS and Fortran told by their keywords and layout.
std::string_view structureLanguage(std::string_view text);

// True for tabular data, logs and word lists, which must give no suggestion.
bool looksLikePlainData(std::string_view text);

} // namespace glyphora::detect
