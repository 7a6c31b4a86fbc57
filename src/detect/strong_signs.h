// @file Signs that name a text's language outright: shebangs, modelines, document headers and
// the structure of languages too rare in the training sources for the token table.
#pragma once

#include "detect/text_scan.h"

#include <cstdint>
#include <string_view>

namespace glyphora::detect {

// The functions below that read a text add the bytes they read to `steps`.

// The language of a script run by `interpreter` ("python3.11", "/usr/bin/tclsh", "bash"), or
// empty.
std::string_view interpreterLanguage(std::string_view interpreter);

// The language a "#!" first line names, following "env" and its options; a shell script that
// hands itself to another interpreter with exec ("exec tclsh "$0"") is that interpreter's.
std::string_view shebangLanguage(std::string_view text, std::uint64_t& steps);

// The language a vim modeline (first or last five lines) or an emacs "-*- -*-" line (first two)
// names.
std::string_view modelineLanguage(std::string_view text, std::uint64_t& steps);

// The language its first bytes declare: "<?xml", "<?php", "<!DOCTYPE html", "%!PS", a JSON
// value. `truncated` says the text was cut to the window.
std::string_view headerLanguage(std::string_view text, bool truncated, std::uint64_t& steps);

// Documents whose sign may stand below a preamble: a unified diff's headers, a LaTeX document
// class. Filled line by line.
struct DocumentSigns {
    std::string_view previous;       // the line before, and the one before that
    std::string_view beforePrevious; // (what a diff's "@@" follows)
    bool inFence = false;            // inside a Markdown code fence, which may quote a diff
    bool diff = false;
    bool latex = false;
};

void addDocumentLine(DocumentSigns& signs, const TextLine& line);

// "Diff", "LaTeX" or empty.
std::string_view documentLanguage(const DocumentSigns& signs);

// Keyword counts over the lines of the text, for languages told by their structure.
struct StructureSigns {
    int vhdlDesign = 0;    // "entity X is", "architecture X of Y is"
    int vhdlLibrary = 0;   // "library ieee;", "use ieee."
    int vhdlOther = 0;     // "std_logic", "end architecture", "signal x :", "port ("
    int verilogEnd = 0;    // "endmodule"
    int verilogModule = 0; // "module x (" / "module x;"
    int verilogOther = 0;  // "always @", "assign ", "`timescale", "reg [", "wire ", "input "
    int batchOnly = 0;     // signs no other language has
    bool echoOff = false;
    int powershell = 0;
    int nsisOnly = 0;
    int nsisShared = 0;
    int pascalHead = 0;         // "unit x;", "program x;", "library x;"
    int pascalSection = 0;      // "interface", "implementation", "uses a, b;", "end."
    int makeAssignments = 0;    // "x := y", "x += y"
    int makeRules = 0;          // "target: deps" followed by a tab-indented recipe
    int makeOther = 0;          // ".PHONY:", "include x.mk", "ifeq (", "endif"
    bool makeVariables = false; // "$(VAR)" somewhere
    bool ruleHead = false;      // the line before was "target: deps"
    int dModule = 0;            // "module a.b;"
    int dImports = 0;           // "import std.x;", "import core.x;"
    int fortranStrong = 0;      // "implicit none", "end subroutine", "end program", "end module"
    int fortranOther = 0;       // "subroutine x(", "integer ::", "real(8)", "dimension("
};

void addStructureLine(StructureSigns& signs, const TextLine& line, std::uint64_t& steps);

// VHDL, Verilog, Batch, PowerShell, NSIS, D, Makefile, Pascal or Fortran (its form read from
// `text`) by the counts, else empty.
std::string_view structureLanguage(const StructureSigns& signs, std::string_view text,
                                   std::uint64_t& steps);

// What tells tabular data, logs, word lists, change logs and copyright files from code.
struct PlainDataShape {
    int nonEmpty = 0;
    bool licenceTitle = false; // a licence's title or a copyright file's format as the first line
    int changeLogHeads = 0;
    int copyrightFields = 0;
    int singleWords = 0;
    int dated = 0;
    int firstCommas = -1; // commas and tabs of the first line
    int sameCommas = 0;   // lines with as many, more than none
    int hashComments = 0; // "# text", the comments of the system files below
    // System files and pasted output that read as code: a stack trace's frames, passwd's seven
    // colon fields, a hosts line, an fstab line, a CODEOWNERS line, a "[x]" checklist item.
    int dataRecords = 0;
    bool tracebackFirst = false; // Python's "Traceback (most recent call last):" as the first line
    // Lines of a comment whose syntax many languages share: "//", "/* */" (and the lines inside),
    // "#", "--", "%", "!", a single ";". A text of nothing else names no language.
    int sharedComments = 0;
    bool inBlockComment = false;
};

void addPlainDataLine(PlainDataShape& shape, const TextLine& line, std::uint64_t& steps);

// True for tabular data, logs and word lists, which must give no suggestion.
bool looksLikePlainData(const PlainDataShape& shape);

// True for a text of nothing but comments in a syntax that fits many languages: their words are
// no sign of one.
bool onlySharedComments(const PlainDataShape& shape);

} // namespace glyphora::detect
