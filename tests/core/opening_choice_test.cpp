// @file The selection dialog's opening rules: the tab's own language, then the text's
// suggestion, then the first row.
#include "core/opening_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace glyphora {
namespace {

LanguageCatalogue catalogueWithMarkdown() {
    LanguageCatalogue catalogue;
    buildCatalogue(catalogue);
    // Added behind the built-in table, so there is a user-defined language whose row can be found
    // only by name: its tab reports id 15 like any other of them.
    appendUserLanguage(catalogue, u"Markdown (preinstalled)");
    return catalogue;
}

TEST(OpeningChoiceTest, TheTabsLanguageThenTheSuggestionThenTheFirstRow) {
    const LanguageCatalogue catalogue = catalogueWithMarkdown();
    // Looks the expected rows up by name, so the cases do not depend on places in the table.
    const auto index = [&](std::u16string_view name) { return findEntryByName(catalogue, name); };
    // An expected value of {} is a default OpeningChoice, the first row. Several such cases carry
    // a suggestion the catalogue does have, to show that it is passed over.
    const struct {
        const char* what;
        TabLanguage tab;
        std::u16string suggestion;
        OpeningChoice expected;
    } cases[] = {
        {"a tab in C keeps C over any suggestion",
         {2, u""},
         u"json",
         {OpeningRule::TabLanguage, index(u"C")}},
        {"a tab in a user-defined language selects it",
         {15, u"Markdown (preinstalled)"},
         u"Python",
         {OpeningRule::TabLanguage, index(u"Markdown (preinstalled)")}},
        {"a user-defined language the catalogue lacks: the first row", {15, u"Gone"}, u"", {}},
        {"id 15 without a name: the first row", {15, u""}, u"json", {}},
        {"a language the catalogue lacks is not Normal text: no suggestion",
         {200, u""},
         u"json",
         {}},
        {"Normal text takes the suggestion",
         {0, u""},
         u"json",
         {OpeningRule::Suggestion, index(u"json")}},
        {"Normal text without a suggestion: the first row", {0, u""}, u"", {}},
        {"a suggestion the catalogue lacks: the first row", {0, u""}, u"Klingon", {}},
        {"a host that does not say: the first row", {std::nullopt, u""}, u"json", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chooseOpening(catalogue, c.tab, c.suggestion), c.expected);
    }
}

TEST(OpeningChoiceTest, OnlyATabInNormalTextCountsAsNormalText) {
    EXPECT_TRUE(isNormalText({0, u""}));
    EXPECT_FALSE(isNormalText({2, u""}));
    EXPECT_FALSE(isNormalText({15, u"Markdown (preinstalled)"}));
    // An unknown language is not taken for Normal text, which is why a suggestion is not used for
    // such a tab.
    EXPECT_FALSE(isNormalText({std::nullopt, u""}));
}

TEST(OpeningChoiceTest, TheUserLanguageIsReadFromTheHostsNameOfId15) {
    // The name is what follows "udf - ". Without that beginning the result is empty, and a tab
    // with id 15 and an empty name opens on the first row.
    EXPECT_EQ(userLanguageOfUdfName(u"udf - Markdown (preinstalled)"), u"Markdown (preinstalled)");
    EXPECT_EQ(userLanguageOfUdfName(u"udf"), u"");
    EXPECT_EQ(userLanguageOfUdfName(u"User Defined"), u"");
    EXPECT_EQ(userLanguageOfUdfName(u""), u"");
}

} // namespace
} // namespace glyphora
