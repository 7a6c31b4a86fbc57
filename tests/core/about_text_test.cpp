// @file The About box's content text in every language, and its split around the link lines.
#include "core/about_text.h"
#include "core/translations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

// Checks the About box's text at three depths: English character for character, every translation
// by its structure, and the split that takes the link lines out. The English text here is the
// reference for the first check and also supplies the expected lower piece of the split, so a
// change to the English wording must be made here too.
const std::wstring EXPECTED_CONTENT =
    L"Version: 1.1\n"
    L"Made by the Glyphora developers.\n"
    L"\n"
    L"Website: <a href=\"website\">https://glyphora.example.org</a>\n"
    L"Contact: <a href=\"email\">hello@glyphora.example.org</a>\n"
    L"\n"
    L"Description: This plug-in allows you to quickly select the programming language for the "
    L"current tab, and by consequence the corresponding syntax highlighting.\n"
    L"\n"
    L"Features:\n"
    L"\u2022 Select programming language from dropdown menu.\n"
    L"\u2022 Auto-show selection dialog on new tabs (can be turned off).\n"
    L"\u2022 Pin favorite languages on top of the list for quick access.\n"
    L"  (when favorites are full, the oldest one (first in) is put out).\n"
    L"\u2022 Configurable favorite list size.\n"
    L"\n"
    L"The author gladly welcomes your feedback and suggestions.\n"
    L"\n";

TEST(AboutText, ContentTextIsExact) {
    EXPECT_EQ(aboutContentText(englishTexts()), EXPECTED_CONTENT);
}

// The rest after the last line feed is always added, even when empty, so a text with n line feeds
// gives n + 1 lines: "a\n" gives "a" and "".
std::vector<std::wstring> linesOf(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The search resumes one character after each match, not after its end, so overlapping matches
// would count too; the tags searched for here cannot overlap themselves.
std::size_t occurrences(const std::wstring& text, std::wstring_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::wstring::npos;
         at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// In every language: sixteen lines and two line feeds, the two links exactly as in English on
// their own lines, the version number, the bullets and the indented line.
TEST(AboutText, EveryTranslationKeepsTheLinksAndTheLineStructure) {
    for (const UiTexts& texts : allTranslations()) {
        // Names the translation in each failure message, since all of them run through the same
        // checks.
        SCOPED_TRACE(texts.fileName);
        const std::wstring content = aboutContentText(texts);
        const std::vector<std::wstring> lines = linesOf(content);
        // An assertion, not an expectation: the fixed indexes below, up to 17, would read past the
        // end of a shorter list. The 17 line feeds of the content give 18 pieces, the last two
        // empty.
        ASSERT_EQ(lines.size(), 18u) << "16 lines, then two line feeds";
        EXPECT_EQ(lines[16], L"");
        EXPECT_EQ(lines[17], L"");
        EXPECT_EQ(occurrences(content, L"<a "), 2u);
        EXPECT_EQ(occurrences(content, L"</a>"), 2u);
        // Only the end of the line is compared, because the label before the link is translated.
        EXPECT_TRUE(lines[3].ends_with(L"<a href=\"website\">https://glyphora.example.org</a>"));
        EXPECT_TRUE(lines[4].ends_with(L"<a href=\"email\">hello@glyphora.example.org</a>"));
        EXPECT_TRUE(lines[0].ends_with(L"1.1"));
        // Indexes count from 0 and the messages from 1. Index 12 is left out because it continues
        // the bullet at 11, and is checked for its indent instead.
        for (const std::size_t bullet : {9u, 10u, 11u, 13u}) {
            EXPECT_TRUE(lines[bullet].starts_with(L"\u2022 ")) << "line " << bullet + 1;
        }
        EXPECT_TRUE(lines[12].starts_with(L"  ")) << "line 13";
        for (const std::size_t empty : {2u, 5u, 7u, 14u}) {
            EXPECT_EQ(lines[empty], L"") << "line " << empty + 1;
        }
    }
}

// The link lines belong to neither piece, and the line feeds next to the cut and at the ends are
// dropped. Without a complete link the whole text is the upper piece and the lower one is empty.
TEST(AboutText, SplitAtLinkLinesGivesThePlainTextAroundThem) {
    const struct {
        const char* what;
        std::wstring content;
        std::wstring above;
        std::wstring below;
    } cases[] = {
        {"the English content", aboutContentText(englishTexts()),
         L"Version: 1.1\nMade by the Glyphora developers.",
         EXPECTED_CONTENT.substr(
             EXPECTED_CONTENT.find(L"Description:"),
             EXPECTED_CONTENT.find(L"\n\n", EXPECTED_CONTENT.find(L"The author")) -
                 EXPECTED_CONTENT.find(L"Description:"))},
        {"no link at all", L"\nOnly text\n\n", L"Only text", L""},
        {"a link on the first line", L"<a href=\"x\">x</a>\nbelow\n", L"", L"below"},
        {"a link on the last line, no line feed after it", L"above\n\n<a href=\"x\">x</a>",
         L"above", L""},
        {"an opening without its end", L"above <a href\nbelow\n", L"above <a href\nbelow", L""},
    };
    for (const auto& c : cases) {
        const ContentPieces pieces = splitAtLinkLines(c.content);
        EXPECT_EQ(pieces.above, c.above) << c.what;
        EXPECT_EQ(pieces.below, c.below) << c.what;
    }
}

} // namespace
} // namespace glyphora
