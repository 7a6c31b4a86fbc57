// @file The names of the languages the detector suggests, as the editor names them.
#pragma once

#include <array>
#include <string_view>

namespace glyphora::detect {

// Gives the detector one constant for each language name, so that tables and checks refer to the
// same spelling. The views point at string literals, which live as long as the program, so they
// can be returned and stored freely. A new name also has to go into SUGGESTED_LANGUAGES, whose
// size is written out: with the size raised but an entry forgotten, the array would end in an
// empty view without a compile error.
inline constexpr std::string_view PHP = "PHP";
inline constexpr std::string_view C = "C";
inline constexpr std::string_view CPP = "C++";
inline constexpr std::string_view CSHARP = "C#";
inline constexpr std::string_view OBJECTIVE_C = "Objective-C";
inline constexpr std::string_view JAVA = "Java";
inline constexpr std::string_view HTML = "HTML";
inline constexpr std::string_view XML = "XML";
inline constexpr std::string_view MAKEFILE = "Makefile";
inline constexpr std::string_view PASCAL = "Pascal";
inline constexpr std::string_view BATCH = "Batch";
// Lower case like "json" below; the spelling is part of the value, and an exact comparison with
// "INI" fails.
inline constexpr std::string_view INI = "ini";
inline constexpr std::string_view SQL = "SQL";
inline constexpr std::string_view CSS = "CSS";
inline constexpr std::string_view PERL = "Perl";
inline constexpr std::string_view PYTHON = "Python";
inline constexpr std::string_view LUA = "Lua";
// Plain TeX and LaTeX are separate results. A \documentclass line leads to LaTeX, while a
// "plaintex" modeline leads to TeX.
inline constexpr std::string_view TEX = "TeX";
inline constexpr std::string_view LATEX = "LaTeX";
// Also serves as a provisional answer: a modeline that says Fortran yields this value first, and
// the layout of the text then decides between the two forms.
inline constexpr std::string_view FORTRAN_FREE = "Fortran free form";
inline constexpr std::string_view FORTRAN_FIXED = "Fortran fixed form";
inline constexpr std::string_view SHELL = "Shell";
inline constexpr std::string_view TCL = "TCL";
inline constexpr std::string_view LISP = "Lisp";
inline constexpr std::string_view SCHEME = "Scheme";
inline constexpr std::string_view ASSEMBLY = "Assembly";
inline constexpr std::string_view DIFF = "Diff";
inline constexpr std::string_view PROPERTIES = "Properties file";
inline constexpr std::string_view POSTSCRIPT = "PostScript";
inline constexpr std::string_view NSIS = "NSIS";
inline constexpr std::string_view RUBY = "Ruby";
inline constexpr std::string_view VERILOG = "Verilog";
inline constexpr std::string_view VHDL = "VHDL";
// Octave's interpreter and mode names lead here too.
inline constexpr std::string_view MATLAB = "MATLAB";
inline constexpr std::string_view CMAKE = "CMake";
inline constexpr std::string_view YAML = "YAML";
inline constexpr std::string_view D = "D";
inline constexpr std::string_view POWERSHELL = "PowerShell";
inline constexpr std::string_view R = "R";
inline constexpr std::string_view JSON = "json";
inline constexpr std::string_view JAVASCRIPT = "JavaScript";
inline constexpr std::string_view ERLANG = "Erlang";
inline constexpr std::string_view RUST = "Rust";
inline constexpr std::string_view TYPESCRIPT = "TypeScript";
inline constexpr std::string_view GO = "Go";
inline constexpr std::string_view TOML = "TOML";
inline constexpr std::string_view MARKDOWN = "Markdown";

// Every name above, so that tests and the trainer's table can be checked against it.
inline constexpr std::array<std::string_view, 47> SUGGESTED_LANGUAGES = {
    PHP,        C,          CPP,        CSHARP,  OBJECTIVE_C, JAVA,         HTML,
    XML,        MAKEFILE,   PASCAL,     BATCH,   INI,         SQL,          CSS,
    PERL,       PYTHON,     LUA,        TEX,     LATEX,       FORTRAN_FREE, FORTRAN_FIXED,
    SHELL,      TCL,        LISP,       SCHEME,  ASSEMBLY,    DIFF,         PROPERTIES,
    POSTSCRIPT, NSIS,       RUBY,       VERILOG, VHDL,        MATLAB,       CMAKE,
    YAML,       D,          POWERSHELL, R,       JSON,        JAVASCRIPT,   ERLANG,
    RUST,       TYPESCRIPT, GO,         TOML,    MARKDOWN};

} // namespace glyphora::detect
