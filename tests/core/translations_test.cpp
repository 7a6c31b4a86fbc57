// @file Every translation: each text there and usable in its control, the product name kept,
// the languages the editor is most used in all present, and the look-up by the editor's file name.
#include "core/translations.h"
#include "support/ui_text_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {
namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\u00A0' || c == L'\u3000';
}

TEST(TranslationsTest, EveryTextIsThereAndSafeInItsControl) {
    for (const UiTexts& texts : allTranslations()) {
        for (const UiTextField& field : UI_TEXT_FIELDS) {
            SCOPED_TRACE(std::string(texts.fileName) + " " + field.name);
            const wchar_t* const raw = texts.*field.text;
            ASSERT_NE(raw, nullptr);
            const std::wstring_view text = raw;
            ASSERT_FALSE(text.empty());
            EXPECT_FALSE(isBlank(text.front()));
            if (!field.leadsAValue) {
                EXPECT_FALSE(isBlank(text.back()));
            }
            // '&' would underline the next letter in a control and vanish; '<' and '>' are the
            // About box's link mark-up; a line break or tab would break a one-line control or
            // the About box's line structure, and a tab in a menu item starts its shortcut.
            EXPECT_EQ(text.find_first_of(L"&<>\n\r\t"), std::wstring_view::npos);
        }
        SCOPED_TRACE(texts.fileName);
        // The product name stays untranslated where it appears.
        for (const wchar_t* text :
             {texts.settingsTitle, texts.aboutTitle, texts.aboutInstruction}) {
            EXPECT_NE(std::wstring_view(text).find(L"Glyphora"), std::wstring_view::npos) << text;
        }
        // The language's name goes where "%s" stands, once; no other '%' is there to misread.
        const std::wstring_view suggested = texts.suggestedFromText;
        const std::size_t mark = suggested.find(L"%s");
        ASSERT_NE(mark, std::wstring_view::npos);
        EXPECT_EQ(suggested.find(L'%', mark + 1), std::wstring_view::npos);
        EXPECT_EQ(suggested.find(L'%'), mark);
        // The two-name line: the same words before the first name, then the second name once.
        const std::wstring_view two = texts.suggestedTwoFromText;
        EXPECT_EQ(two.substr(0, mark + 2), suggested.substr(0, mark + 2));
        const std::size_t second = two.find(L"%s", mark + 2);
        ASSERT_NE(second, std::wstring_view::npos);
        EXPECT_EQ(two.find(L'%', mark + 1), second);
        EXPECT_EQ(two.find(L'%', second + 1), std::wstring_view::npos);
    }
}

// The host's menu item holds 63 units and its NUL; a favourite's command names its place.
TEST(TranslationsTest, CommandNamesFitTheHostsMenuItem) {
    constexpr std::size_t ITEM_ROOM = 63;
    for (const UiTexts& texts : allTranslations()) {
        SCOPED_TRACE(texts.fileName);
        const std::wstring_view pattern = texts.applyFavorite;
        ASSERT_NE(pattern.find(L"%d"), std::wstring_view::npos);
        EXPECT_EQ(pattern.find(L"%d"), pattern.rfind(L"%d"));
        EXPECT_EQ(pattern.find(L'%'), pattern.rfind(L'%'));
        for (const wchar_t* name : {texts.selectLanguage, texts.applySuggestedLanguage,
                                    texts.settingsCommand, texts.aboutCommand}) {
            EXPECT_LE(std::wstring_view(name).size(), ITEM_ROOM);
        }
        const std::wstring fifth = withNumber(pattern, 5);
        EXPECT_LE(fifth.size(), ITEM_ROOM);
        EXPECT_NE(fifth.find(L'5'), std::wstring::npos);
        EXPECT_EQ(fifth.find(L'%'), std::wstring::npos);
    }
}

TEST(TranslationsTest, HasTheEditorsMainLanguagesEachOnce) {
    std::set<std::string> names;
    for (const UiTexts& texts : allTranslations()) {
        EXPECT_TRUE(names.insert(texts.fileName).second) << texts.fileName << " twice";
    }
    EXPECT_EQ(allTranslations().front().fileName, std::string()) << "English first";
    for (const char* name : {"chineseSimplified.xml",
                             "taiwaneseMandarin.xml",
                             "german.xml",
                             "french.xml",
                             "spanish.xml",
                             "brazilian_portuguese.xml",
                             "italian.xml",
                             "japanese.xml",
                             "korean.xml",
                             "russian.xml",
                             "polish.xml",
                             "turkish.xml",
                             "ukrainian.xml",
                             "czech.xml",
                             "dutch.xml",
                             "portuguese.xml",
                             "greek.xml",
                             "hungarian.xml",
                             "romanian.xml",
                             "swedish.xml",
                             "danish.xml",
                             "finnish.xml",
                             "norwegian.xml",
                             "slovak.xml",
                             "bulgarian.xml",
                             "croatian.xml",
                             "serbian.xml",
                             "slovenian.xml",
                             "lithuanian.xml",
                             "latvian.xml",
                             "estonian.xml",
                             "catalan.xml",
                             "vietnamese.xml",
                             "indonesian.xml",
                             "thai.xml",
                             "hindi.xml"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

TEST(TranslationsTest, FileNameChoosesTheTranslationOrEnglish) {
    struct Case {
        std::string_view fileName;
        const char* expected; // "" for English
    };
    const Case cases[] = {
        {"german.xml", "german.xml"},
        {"German.XML", "german.xml"},
        {"chinesesimplified.xml", "chineseSimplified.xml"},
        // The editor's Lithuanian file calls itself so in its filename attribute.
        {"Lithuanian.xml", "lithuanian.xml"},
        {"", ""},
        {"english.xml", ""},
        {"klingon.xml", ""},
        {"german", ""},
        {"german.xml.bak", ""},
        {"xgerman.xml", ""},
        {"Hebrew.xml", "hebrew.xml"},
        {"arabic", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(translationFor(c.fileName).fileName, c.expected) << c.fileName;
    }
}

// The four languages the editor turns right-to-left, and only they, mirror our dialogs; each
// names the editor's own concepts in the words of the editor's file for that language (written
// here from reading those files). Where a file has no word for a concept, the row is missing.
TEST(TranslationsTest, RightToLeftLanguagesMirrorAndUseTheEditorsTerms) {
    const std::set<std::string> rightToLeft{"arabic.xml", "hebrew.xml", "farsi.xml", "urdu.xml"};
    for (const UiTexts& texts : allTranslations()) {
        EXPECT_EQ(texts.rightToLeft, rightToLeft.count(texts.fileName) == 1) << texts.fileName;
    }
    enum class Holds { Equal, Contains };
    struct Term {
        const char* fileName;
        const char* idea; // the editor's concept, in English
        std::vector<const wchar_t * UiTexts::*> fields;
        Holds holds;
        std::wstring_view word;
    };
    const std::vector<const wchar_t * UiTexts::*> tabFields{
        &UiTexts::selectionPrompt, &UiTexts::showOnNewTabs, &UiTexts::featureAutoShow};
    const Term terms[] = {
        {"arabic.xml", "OK", {&UiTexts::ok}, Holds::Equal, L"موافق"},
        {"arabic.xml", "Cancel", {&UiTexts::cancel}, Holds::Equal, L"إلغاء"},
        {"arabic.xml", "Apply", {&UiTexts::apply}, Holds::Equal, L"تطبيق"},
        {"arabic.xml", "Settings", {&UiTexts::settingsCommand}, Holds::Equal, L"إعدادات"},
        {"arabic.xml", "About", {&UiTexts::aboutCommand}, Holds::Contains, L"عن "},
        // "علامة التبويب", plural "علامات التبويب": the second word is the same in both.
        {"arabic.xml", "Tab", tabFields, Holds::Contains, L"التبويب"},
        {"hebrew.xml", "OK", {&UiTexts::ok}, Holds::Equal, L"אישור"},
        {"hebrew.xml", "Cancel", {&UiTexts::cancel}, Holds::Equal, L"ביטול"},
        {"hebrew.xml", "Settings", {&UiTexts::settingsCommand}, Holds::Equal, L"הגדרות"},
        {"hebrew.xml", "About", {&UiTexts::aboutCommand}, Holds::Equal, L"אודות"},
        {"hebrew.xml", "Tab", tabFields, Holds::Contains, L"טאב"},
        {"farsi.xml", "OK", {&UiTexts::ok}, Holds::Equal, L"تایید"},
        {"farsi.xml", "Cancel", {&UiTexts::cancel}, Holds::Equal, L"لغو"},
        {"farsi.xml", "Settings", {&UiTexts::settingsCommand}, Holds::Equal, L"تنظیمات"},
        {"farsi.xml", "About", {&UiTexts::aboutCommand}, Holds::Equal, L"درباره"},
        {"farsi.xml", "Tab", tabFields, Holds::Contains, L"تب"},
        // Urdu's words with Urdu's own yeh (ی), where the editor's file writes the Arabic one.
        {"urdu.xml", "Cancel", {&UiTexts::cancel}, Holds::Equal, L"منسوخ کریں"},
        {"urdu.xml", "Settings", {&UiTexts::settingsCommand}, Holds::Equal, L"ترتیبات"},
        {"urdu.xml", "About", {&UiTexts::aboutCommand}, Holds::Equal, L"Glyphora کے بارے میں"},
        {"urdu.xml", "Tab", tabFields, Holds::Contains, L"ٹیب"},
    };
    for (const Term& term : terms) {
        const UiTexts& texts = translationFor(term.fileName);
        ASSERT_STREQ(texts.fileName, term.fileName);
        for (const auto field : term.fields) {
            SCOPED_TRACE(std::string(term.fileName) + " " + term.idea);
            const std::wstring_view text = texts.*field;
            if (term.holds == Holds::Equal) {
                EXPECT_EQ(text, term.word);
            } else {
                EXPECT_NE(text.find(term.word), std::wstring_view::npos);
            }
        }
    }
}

} // namespace
} // namespace glyphora
