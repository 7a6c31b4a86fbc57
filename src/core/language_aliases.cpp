// @file The alias table: data, read by type-to-find.
#include "core/language_aliases.h"

#include <algorithm>
#include <array>

namespace glyphora {
namespace {

using Aliases = std::u16string_view;

// Each list of aliases, then the table that names them, most used first.
constexpr std::array<Aliases, 7> JAVASCRIPT{u"js",         u"mjs", u"cjs", u"jsx",
                                            u"ecmascript", u"es6", u"node"};
// The number in each type is the exact count of its list. Too many strings for it fail to compile,
// but too few compile and leave an empty view at the end, which isAliasOf would then match against
// empty typed text. Change the number whenever an alias is added or removed.
constexpr std::array<Aliases, 5> PYTHON{u"py", u"pyw", u"pyi", u"py3", u"python3"};
constexpr std::array<Aliases, 4> TYPESCRIPT{u"ts", u"tsx", u"mts", u"cts"};
// No alias stands in two lists, which keeps an alias to one language: "cs" belongs here and "csh"
// to SHELL, and since aliases are compared whole, neither answers for the other.
constexpr std::array<Aliases, 3> C_SHARP{u"cs", u"csharp", u"csx"};
// "cc" and "hh" are left out: a letter typed again steps through the names it begins.
constexpr std::array<Aliases, 5> C_PLUS_PLUS{u"cpp", u"cxx", u"hpp", u"hxx", u"cplusplus"};
// "php" itself is not listed, so isAliasOf(u"PHP", u"php") is false; matching typed text against
// the name is not done here.
constexpr std::array<Aliases, 4> PHP{u"phtml", u"php3", u"php4", u"php5"};
constexpr std::array<Aliases, 6> SHELL{u"sh", u"bash", u"zsh", u"ksh", u"csh", u"bashrc"};
constexpr std::array<Aliases, 5> POWERSHELL{u"ps1", u"psm1", u"psd1", u"pwsh", u"posh"};
constexpr std::array<Aliases, 3> HTML{u"htm", u"xhtml", u"shtml"};
constexpr std::array<Aliases, 2> JSON{u"jsonc", u"geojson"};
constexpr std::array<Aliases, 1> YAML{u"yml"};
constexpr std::array<Aliases, 5> XML{u"xsd", u"xsl", u"xslt", u"svg", u"xaml"};
constexpr std::array<Aliases, 1> GO{u"golang"};
constexpr std::array<Aliases, 1> RUST{u"rs"};
constexpr std::array<Aliases, 3> RUBY{u"rb", u"rake", u"gemspec"};
constexpr std::array<Aliases, 2> BATCH{u"bat", u"cmd"};
constexpr std::array<Aliases, 2> MAKEFILE{u"mk", u"mak"};
constexpr std::array<Aliases, 2> PERL{u"pl", u"pm"};
// Differs from the row's name, TeX, only in case. Comparison is by exact units, so typed "tex"
// matches here and typed "TeX" does not.
constexpr std::array<Aliases, 1> TEX{u"tex"};
constexpr std::array<Aliases, 1> LATEX{u"ltx"};
constexpr std::array<Aliases, 5> VISUAL_BASIC{u"vb", u"vbs", u"vba", u"bas", u"vbnet"};
// The two Fortran forms are separate rows with separate aliases: "f90" finds only the free form
// and "f77" only the fixed one.
constexpr std::array<Aliases, 4> FORTRAN_FREE{u"f90", u"f95", u"f03", u"f08"};
constexpr std::array<Aliases, 2> FORTRAN_FIXED{u"f77", u"ftn"};
constexpr std::array<Aliases, 3> ASSEMBLY{u"asm", u"nasm", u"masm"};
constexpr std::array<Aliases, 1> DIFF{u"patch"};
constexpr std::array<Aliases, 2> INI{u"cfg", u"conf"};
constexpr std::array<Aliases, 2> OBJECTIVE_C{u"objc", u"objectivec"};
constexpr std::array<Aliases, 1> R{u"rlang"};
constexpr std::array<Aliases, 2> HASKELL{u"hs", u"lhs"};
constexpr std::array<Aliases, 2> ERLANG{u"erl", u"hrl"};
constexpr std::array<Aliases, 1> COFFEESCRIPT{u"coffee"};
constexpr std::array<Aliases, 3> LISP{u"el", u"elisp", u"lsp"};
constexpr std::array<Aliases, 2> SCHEME{u"scm", u"rkt"};
constexpr std::array<Aliases, 3> PASCAL{u"pas", u"delphi", u"dpr"};
constexpr std::array<Aliases, 2> ADA{u"adb", u"ads"};
constexpr std::array<Aliases, 2> VERILOG{u"sv", u"vh"};
constexpr std::array<Aliases, 1> VHDL{u"vhd"};
constexpr std::array<Aliases, 1> TCL{u"tk"};
constexpr std::array<Aliases, 2> NSIS{u"nsi", u"nsh"};
constexpr std::array<Aliases, 2> INNO_SETUP{u"iss", u"inno"};
constexpr std::array<Aliases, 1> AUTOIT{u"au3"};
constexpr std::array<Aliases, 1> ACTIONSCRIPT{u"as3"};
constexpr std::array<Aliases, 1> GDSCRIPT{u"gd"};
constexpr std::array<Aliases, 1> RAKU{u"p6"};
constexpr std::array<Aliases, 1> EMBEDDED_JS{u"ejs"};
constexpr std::array<Aliases, 1> ASP{u"aspx"};
constexpr std::array<Aliases, 3> CAML{u"ml", u"mli", u"ocaml"};
constexpr std::array<Aliases, 1> SMALLTALK{u"st"};
constexpr std::array<Aliases, 3> CSOUND{u"orc", u"sco", u"csd"};
constexpr std::array<Aliases, 1> KIXTART{u"kix"};
// "ps" answers for PostScript alone; PowerShell is reached by longer aliases such as "ps1", which
// a whole comparison keeps apart from it.
constexpr std::array<Aliases, 2> POSTSCRIPT{u"ps", u"eps"};
constexpr std::array<Aliases, 1> AVISYNTH{u"avs"};
// Of the two rows with HEX in their name, this one alone takes "hex"; the Tektronix row answers to
// "tek".
constexpr std::array<Aliases, 2> INTEL_HEX{u"hex", u"ihex"};
constexpr std::array<Aliases, 2> S_RECORD{u"srec", u"mot"};
constexpr std::array<Aliases, 2> COBOL{u"cbl", u"cob"};
constexpr std::array<Aliases, 1> TEKTRONIX_HEX{u"tek"};
constexpr std::array<Aliases, 1> PUREBASIC{u"pb"};
constexpr std::array<Aliases, 1> FREEBASIC{u"fb"};
// The row is named "mssql" in lower case. The separate "SQL" row has no aliases, so "tsql" never
// leads there.
constexpr std::array<Aliases, 1> MSSQL{u"tsql"};
constexpr std::array<Aliases, 1> HOLLYWOOD{u"hws"};
constexpr std::array<Aliases, 1> REBOL{u"reb"};
constexpr std::array<Aliases, 1> SPICE{u"cir"};
constexpr std::array<Aliases, 1> TXT2TAGS{u"t2t"};
constexpr std::array<Aliases, 2> FORTH{u"fth", u"4th"};
constexpr std::array<Aliases, 2> MMIXAL{u"mms", u"mmix"};
constexpr std::array<Aliases, 2> NNCRONTAB{u"cron", u"crontab"};
constexpr std::array<Aliases, 3> NORMAL_TEXT{u"txt", u"text", u"plain"};

// The most used first: among names that only hold the letters typed, these come first.
constexpr std::array TABLE{
    LanguageAliases{u"JavaScript", JAVASCRIPT},
    LanguageAliases{u"Python", PYTHON},
    LanguageAliases{u"TypeScript", TYPESCRIPT},
    LanguageAliases{u"Java", {}},
    LanguageAliases{u"C#", C_SHARP},
    LanguageAliases{u"C++", C_PLUS_PLUS},
    LanguageAliases{u"C", {}},
    LanguageAliases{u"PHP", PHP},
    LanguageAliases{u"Shell", SHELL},
    LanguageAliases{u"PowerShell", POWERSHELL},
    LanguageAliases{u"HTML", HTML},
    LanguageAliases{u"CSS", {}},
    LanguageAliases{u"SQL", {}},
    LanguageAliases{u"json", JSON},
    LanguageAliases{u"YAML", YAML},
    LanguageAliases{u"XML", XML},
    LanguageAliases{u"Go", GO},
    LanguageAliases{u"Rust", RUST},
    LanguageAliases{u"Ruby", RUBY},
    LanguageAliases{u"Batch", BATCH},
    LanguageAliases{u"Makefile", MAKEFILE},
    LanguageAliases{u"Perl", PERL},
    LanguageAliases{u"Lua", {}},
    LanguageAliases{u"Swift", {}},
    LanguageAliases{u"R", R},
    LanguageAliases{u"TeX", TEX},
    LanguageAliases{u"LaTeX", LATEX},
    LanguageAliases{u"Visual Basic", VISUAL_BASIC},
    LanguageAliases{u"Assembly", ASSEMBLY},
    LanguageAliases{u"Objective-C", OBJECTIVE_C},
    LanguageAliases{u"Diff", DIFF},
    LanguageAliases{u"ini", INI},
    LanguageAliases{u"TOML", {}},
    LanguageAliases{u"CMake", {}},
    LanguageAliases{u"MATLAB", {}},
    LanguageAliases{u"Haskell", HASKELL},
    LanguageAliases{u"Erlang", ERLANG},
    LanguageAliases{u"CoffeeScript", COFFEESCRIPT},
    LanguageAliases{u"Fortran free form", FORTRAN_FREE},
    LanguageAliases{u"Fortran fixed form", FORTRAN_FIXED},
    LanguageAliases{u"Pascal", PASCAL},
    LanguageAliases{u"Lisp", LISP},
    LanguageAliases{u"Scheme", SCHEME},
    LanguageAliases{u"Ada", ADA},
    LanguageAliases{u"Verilog", VERILOG},
    LanguageAliases{u"VHDL", VHDL},
    LanguageAliases{u"TCL", TCL},
    LanguageAliases{u"NSIS", NSIS},
    LanguageAliases{u"Inno Setup", INNO_SETUP},
    LanguageAliases{u"AutoIt", AUTOIT},
    LanguageAliases{u"ActionScript", ACTIONSCRIPT},
    LanguageAliases{u"GDScript", GDSCRIPT},
    LanguageAliases{u"Raku", RAKU},
    LanguageAliases{u"Embedded JS", EMBEDDED_JS},
    LanguageAliases{u"ASP", ASP},
    LanguageAliases{u"CAML", CAML},
    LanguageAliases{u"Smalltalk", SMALLTALK},
    LanguageAliases{u"Csound", CSOUND},
    LanguageAliases{u"KiXtart", KIXTART},
    LanguageAliases{u"PostScript", POSTSCRIPT},
    LanguageAliases{u"AviSynth", AVISYNTH},
    LanguageAliases{u"Intel HEX", INTEL_HEX},
    LanguageAliases{u"S-Record", S_RECORD},
    LanguageAliases{u"COBOL", COBOL},
    LanguageAliases{u"Tektronix extended HEX", TEKTRONIX_HEX},
    LanguageAliases{u"PureBasic", PUREBASIC},
    LanguageAliases{u"FreeBasic", FREEBASIC},
    LanguageAliases{u"mssql", MSSQL},
    LanguageAliases{u"Hollywood", HOLLYWOOD},
    LanguageAliases{u"REBOL", REBOL},
    LanguageAliases{u"Spice", SPICE},
    LanguageAliases{u"txt2tags", TXT2TAGS},
    LanguageAliases{u"Forth", FORTH},
    LanguageAliases{u"MMIXAL", MMIXAL},
    LanguageAliases{u"Nncrontab", NNCRONTAB},
    LanguageAliases{u"Normal text", NORMAL_TEXT},
};

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run. Row order
// carries meaning: a row's position is the rank aliasRank gives its name, so moving a row changes
// ranks.
std::span<const LanguageAliases> languageAliasTable() {
    return TABLE;
}

// The rank is the row's index, so a lower one means a more used language: "JavaScript" gives 0 and
// "C#" gives 4. A name without a row gives -1, which is below every real rank, so a caller that
// sorts by rank has to treat it apart.
std::int32_t aliasRank(std::u16string_view name) {
    // A linear scan that stops at the first equal name, so a second row of the same name would
    // never be reached. Case counts: "Python" gives 1, "python" gives -1.
    const auto found = std::find_if(TABLE.begin(), TABLE.end(),
                                    [name](const LanguageAliases& a) { return a.name == name; });
    return found == TABLE.end() ? -1 : static_cast<std::int32_t>(found - TABLE.begin());
}

// Every alias is in lower case and nothing is folded here, so `typed` has to arrive in lower case
// to match. Only the name selects the row: a user-defined language called "Python" gets that row's
// aliases too.
bool isAliasOf(std::u16string_view name, std::u16string_view typed) {
    const std::int32_t rank = aliasRank(name);
    // Has to come before the indexing below: -1 cast to std::size_t becomes a huge index, and
    // operator[] does not check its range.
    if (rank == -1) {
        return false;
    }
    const auto aliases = TABLE[static_cast<std::size_t>(rank)].aliases;
    // The whole alias must be equal, not just its beginning: for "Python", "py" is true and "pyt"
    // is false. A row with no aliases, such as "Java", searches an empty range and gives false.
    return std::find(aliases.begin(), aliases.end(), typed) != aliases.end();
}

} // namespace glyphora
