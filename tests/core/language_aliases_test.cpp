// @file The alias table as data: every name one the editor has, every alias typeable and found
// for one language only, the well-known ones there, and the look-ups.
#include "core/catalogue.h"
#include "core/language_aliases.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glyphora {
namespace {

TEST(LanguageAliasesTest, EveryNameIsALanguageOfTheEditorAndListedOnce) {
    LanguageCatalogue catalogue;
    buildCatalogue(catalogue);
    std::set<std::u16string_view> names;
    for (const LanguageAliases& entry : languageAliasTable()) {
        EXPECT_NE(findEntryByName(catalogue, entry.name), -1)
            << testing::PrintToString(std::u16string(entry.name));
        EXPECT_TRUE(names.insert(entry.name).second)
            << testing::PrintToString(std::u16string(entry.name));
    }
}

TEST(LanguageAliasesTest, EveryAliasCanBeTypedAndBelongsToOneLanguage) {
    LanguageCatalogue catalogue;
    buildCatalogue(catalogue);
    std::map<std::u16string_view, std::u16string_view> owner;
    for (const LanguageAliases& entry : languageAliasTable()) {
        for (const std::u16string_view alias : entry.aliases) {
            SCOPED_TRACE(testing::PrintToString(std::u16string(alias)));
            // Two letters or more: a single letter keeps its own rule. Folded already, since
            // the typed letters are compared folded.
            EXPECT_GE(alias.size(), 2u);
            for (const char16_t unit : alias) {
                EXPECT_TRUE((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9'));
            }
            // The same letter over and over steps through the names that begin with it.
            EXPECT_NE(alias.find_first_not_of(alias.front()), std::u16string_view::npos);
            EXPECT_TRUE(owner.emplace(alias, entry.name).second)
                << "also an alias of " << testing::PrintToString(std::u16string(owner[alias]));
            // An alias that is a language's own name, folded, would hide that language.
            for (const LanguageEntry& language : catalogue) {
                if (language.name != entry.name) {
                    std::u16string folded;
                    for (const char16_t unit : language.name) {
                        folded += (unit >= u'A' && unit <= u'Z') ? unit + 32 : unit;
                    }
                    EXPECT_NE(folded, alias);
                }
            }
        }
    }
}

TEST(LanguageAliasesTest, TheNamesPeopleTypeAreThere) {
    const struct {
        const char16_t* alias;
        const char16_t* name;
    } cases[] = {
        {u"js", u"JavaScript"},
        {u"ts", u"TypeScript"},
        {u"py", u"Python"},
        {u"sh", u"Shell"},
        {u"bash", u"Shell"},
        {u"zsh", u"Shell"},
        {u"yml", u"YAML"},
        {u"ps1", u"PowerShell"},
        {u"psm1", u"PowerShell"},
        {u"cs", u"C#"},
        {u"cpp", u"C++"},
        {u"cxx", u"C++"},
        {u"hpp", u"C++"},
        {u"rb", u"Ruby"},
        {u"rs", u"Rust"},
        {u"golang", u"Go"},
        {u"tex", u"TeX"},
        {u"bat", u"Batch"},
        {u"cmd", u"Batch"},
        {u"jsonc", u"json"},
        {u"mk", u"Makefile"},
        {u"pl", u"Perl"},
        {u"pm", u"Perl"},
        {u"vb", u"Visual Basic"},
        {u"f90", u"Fortran free form"},
        {u"asm", u"Assembly"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isAliasOf(c.name, c.alias)) << testing::PrintToString(std::u16string(c.alias));
    }
    EXPECT_FALSE(isAliasOf(u"JSP", u"js"));
    EXPECT_FALSE(isAliasOf(u"Python", u"Py")) << "aliases are compared folded";
    EXPECT_FALSE(isAliasOf(u"Markdown (preinstalled)", u"md")) << "no user-defined language";
}

TEST(LanguageAliasesTest, TheMostUsedComeFirst) {
    EXPECT_EQ(aliasRank(u"JavaScript"), 0);
    EXPECT_LT(aliasRank(u"TypeScript"), aliasRank(u"CoffeeScript"));
    EXPECT_LT(aliasRank(u"CoffeeScript"), aliasRank(u"PostScript"));
    EXPECT_EQ(aliasRank(u"ESCRIPT"), -1);
    EXPECT_EQ(aliasRank(u"javascript"), -1) << "names are the editor's, as it writes them";
}

} // namespace
} // namespace glyphora
