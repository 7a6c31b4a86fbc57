// @file Names inside right-to-left lines: each one left-to-right run, a favourite's star outside
// it, the suggestion's line held right to left around it, and left-to-right lines untouched.
#include "core/reading_order.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphora {
namespace {

// The marks written out, so that a case reads as the line it stands for.
std::wstring marked(std::wstring text) {
    for (wchar_t& c : text) {
        c = c == L'<'   ? LEFT_TO_RIGHT_EMBEDDING
            : c == L'{' ? RIGHT_TO_LEFT_EMBEDDING
            : c == L'>' ? POP_DIRECTIONAL_FORMATTING
                        : c;
    }
    return text;
}

TEST(ReadingOrderTest, RowsKeepTheStarOutsideTheNamesRun) {
    const struct {
        const wchar_t* row;
        const wchar_t* drawn;
    } cases[] = {
        {L"C++", L"<C++>"},
        {L"Markdown (preinstalled)", L"<Markdown (preinstalled)>"},
        // The star leads the line, at its right; only the name reads left to right.
        {L"\u2605 C#", L"\u2605 <C#>"},
        // A star without its blank is part of no prefix.
        {L"\u2605C#", L"<\u2605C#>"},
        {L"", L"<>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowInRightToLeftLine(c.row), marked(c.drawn)) << c.row;
    }
}

TEST(ReadingOrderTest, TheSuggestionLineIsMarkedOnlyInARightToLeftLanguage) {
    const struct {
        const wchar_t* translation;
        bool rightToLeft;
        const wchar_t* line;
    } cases[] = {
        {L"Suggested from the text: %s", false, L"Suggested from the text: C++"},
        {L"\u0645\u0646 \u0627\u0644\u0646\u0635: %s", true,
         L"{\u0645\u0646 \u0627\u0644\u0646\u0635: <C++>>"},
        // Without a place for the name the line is the translation alone, held right to left.
        {L"\u05D4\u05E6\u05E2\u05D4", true, L"{\u05D4\u05E6\u05E2\u05D4>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(suggestionLineText(c.translation, L"C++", c.rightToLeft), marked(c.line))
            << c.translation;
    }
}

TEST(ReadingOrderTest, TheTwoNameLineHasEachNameInItsPlaceAndRun) {
    const struct {
        const wchar_t* translation;
        bool rightToLeft;
        const wchar_t* line;
    } cases[] = {
        {L"Suggested from the text: %s, or %s", false,
         L"Suggested from the text: C++, or Objective-C"},
        {L"הצעה: %s, או %s", true, L"{הצעה: <C++>, או <Objective-C>>"},
        {L"%s", false, L"C++"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(suggestionLineText(c.translation, L"C++", L"Objective-C", c.rightToLeft),
                  marked(c.line))
            << c.translation;
    }
    // A first name holding "%s" is not taken for the second's place.
    EXPECT_EQ(suggestionLineText(L"%s or %s", L"%s", L"C", false), L"%s or C");
}

} // namespace
} // namespace glyphora
