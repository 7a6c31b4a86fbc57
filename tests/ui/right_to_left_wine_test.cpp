// @file The shipped DLL in the editor's right-to-left languages: every dialog mirrored, each
// control at its place counted from the right and reading from the right; the list's rows read
// from the right, the star leading at the right, in the list's plain and mirrored DCs alike, each
// name as written; the suggestion's line held right to left around its name; type-to-find as in
// English.
#include "core/reading_order.h"
#include "core/translations.h"
#include "support/combo_rows.h"
#include "support/dialog_actions.h"
#include "support/key_input.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/row_canvas.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using testing::Canvas;
using testing::findThreadWindow;
using testing::paintExpectedRow;
using testing::paintRow;
using testing::PREFILL;
using testing::Reading;
using testing::ROW_RECT;

constexpr const char* LANGUAGES[] = {"english.xml", "hebrew.xml", "arabic.xml", "farsi.xml",
                                     "urdu.xml"};

const UiTexts& textsFor(const char* fileName) {
    return std::string_view(fileName) == "english.xml" ? englishTexts() : translationFor(fileName);
}

// The screen's x of the dialog's client edges: the frame is as wide on both sides.
struct ClientEdges {
    long left;
    long right;
};

ClientEdges clientEdges(HWND dialog) {
    RECT window{};
    ::GetWindowRect(dialog, &window);
    RECT client{};
    ::GetClientRect(dialog, &client);
    const long frame = (window.right - window.left - client.right) / 2;
    return {window.left + frame, window.right - frame};
}

bool readsFromTheRight(HWND window) {
    return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
}

// Every control's distance from the edge its dialog reads from equals its x in the dialog's own
// coordinates: from the left in a left-to-right dialog, from the right in a mirrored one. The
// caption and every control's text read from the right in a right-to-left language only.
void expectControlsPlacedFromReadingEdge(HWND dialog, bool rightToLeft) {
    const bool mirrored = (::GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    EXPECT_EQ(mirrored, rightToLeft) << "the dialog's layout";
    EXPECT_EQ(readsFromTheRight(dialog), rightToLeft) << "the caption's reading";
    const ClientEdges edges = clientEdges(dialog);
    for (const HWND control : testing::childWindows(dialog)) {
        SCOPED_TRACE(testing::windowText(control));
        EXPECT_EQ(readsFromTheRight(control), rightToLeft) << "the text's reading";
        RECT screen{};
        ::GetWindowRect(control, &screen);
        RECT own = screen;
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&own), 2);
        const long fromEdge = rightToLeft ? edges.right - screen.right : screen.left - edges.left;
        EXPECT_EQ(fromEdge, own.left);
        EXPECT_GE(own.left, 0) << "outside the client area";
    }
}

// The first and last columns in [left, right) of the row's height that hold text: neither the
// row's fill nor the canvas's prefill.
struct InkSpan {
    int first = -1;
    int last = -1;
};

InkSpan inkColumns(const Canvas& canvas, COLORREF fill, int left, int right) {
    InkSpan span;
    for (int x = left; x < right; ++x) {
        for (int y = ROW_RECT.top; y < ROW_RECT.bottom; ++y) {
            const COLORREF pixel = canvas.at(x, y);
            if (pixel != fill && pixel != PREFILL) {
                span.first = span.first < 0 ? x : span.first;
                span.last = x;
                break;
            }
        }
    }
    return span;
}

// The ink of a row's text, cut to its bounding box, one string per pixel line ('#' for ink): the
// shape of the text wherever it stands in the row.
std::vector<std::string> inkShape(const Canvas& canvas, COLORREF fill) {
    const InkSpan columns = inkColumns(canvas, fill, ROW_RECT.left, ROW_RECT.right);
    std::vector<std::string> lines;
    for (int y = ROW_RECT.top; y < ROW_RECT.bottom && columns.first >= 0; ++y) {
        std::string line;
        for (int x = columns.first; x <= columns.last; ++x) {
            const COLORREF pixel = canvas.at(x, y);
            line += pixel != fill && pixel != PREFILL ? '#' : '.';
        }
        if (line.find('#') != std::string::npos || !lines.empty()) {
            lines.push_back(line);
        }
    }
    while (!lines.empty() && lines.back().find('#') == std::string::npos) {
        lines.pop_back();
    }
    return lines;
}

long screenLeft(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    return rect.left;
}

class RightToLeftTest : public testing::PluginOverHost {
  protected:
    RightToLeftTest() : PluginOverHost(L"glyphora-right-to-left") {}

    // C++ pinned: row 0 the favourite "★ C++", row 1 the separator, row 2 "ASN.1". The editor
    // names its UI language as it does when the user picks one.
    void startIn(const char* fileName) {
        host.uiLanguage = fileName;
        PluginOverHost::start("FavoriteIDs=3\r\n");
        plugin->notify(NPPN_NATIVELANGCHANGED, 0, host.window());
    }

    HWND openSelection(const char* fileName) {
        plugin->runCommand(SELECT_LANGUAGE_COMMAND);
        return findThreadWindow(DIALOG_CLASS, textsFor(fileName).selectLanguage);
    }

    void TearDown() override {
        for (const HWND dialog : testing::threadWindows(DIALOG_CLASS)) {
            ::DestroyWindow(dialog);
        }
        plugin.reset();
    }
};

TEST_F(RightToLeftTest, EveryDialogIsMirroredInARightToLeftLanguageOnly) {
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        const UiTexts& texts = textsFor(language);
        startIn(language);
        {
            SCOPED_TRACE("selection dialog");
            const HWND dialog = openSelection(language);
            ASSERT_NE(dialog, nullptr);
            expectControlsPlacedFromReadingEdge(dialog, texts.rightToLeft);
            // OK comes before Cancel in reading order: left of it, or right of it when mirrored.
            const bool okRightOfCancel =
                screenLeft(::GetDlgItem(dialog, IDOK)) > screenLeft(::GetDlgItem(dialog, IDCANCEL));
            EXPECT_EQ(okRightOfCancel, texts.rightToLeft);
            testing::clickButton(dialog, IDCANCEL);
        }
        const struct {
            const char* name;
            int command;
            const wchar_t* title;
            int closeId;
        } modal[] = {
            {"settings dialog", SETTINGS_COMMAND, texts.settingsTitle, IDCANCEL},
            {"About box", ABOUT_COMMAND, texts.aboutTitle, IDOK},
        };
        for (const auto& m : modal) {
            SCOPED_TRACE(m.name);
            testing::driveModal([&] { plugin->runCommand(m.command); }, m.title,
                                [&](HWND dialog) {
                                    expectControlsPlacedFromReadingEdge(dialog, texts.rightToLeft);
                                    ::SendMessageW(dialog, WM_COMMAND,
                                                   static_cast<WPARAM>(m.closeId), 0);
                                });
        }
    }
}

TEST_F(RightToLeftTest, RowsReadFromTheRightWithTheStarRightmost) {
    startIn("hebrew.xml");
    const HWND dialog = openSelection("hebrew.xml");
    ASSERT_NE(dialog, nullptr);
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageW(combo, WM_GETFONT, 0, 0));
    const HFONT favoriteFont = testing::makeExpectedFavoriteFont(dialogFont);
    const struct {
        UINT row;
        UINT state;
        HFONT font;
    } rows[] = {
        {0, 0, favoriteFont},
        {0, ODS_SELECTED, favoriteFont},
        {2, 0, dialogFont},
    };
    const testing::RowColours colours = testing::systemRowColours();
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "row " << r.row << ", state " << r.state);
        const std::wstring text = testing::comboRowText(combo, r.row);
        const Canvas painted(PREFILL);
        ASSERT_EQ(paintRow(dialog, r.row, r.state, painted), TRUE);
        const Canvas expected(PREFILL);
        paintExpectedRow(expected, rowInRightToLeftLine(text), r.font, r.state, colours,
                         Reading::RightToLeft);
        EXPECT_EQ(painted.differences(expected), 0);
        // The reading matters: read from the left, the star would stand at the left end.
        const Canvas leftToRightReading(PREFILL);
        paintExpectedRow(leftToRightReading, text, r.font, r.state, colours, Reading::LeftToRight);
        EXPECT_NE(painted.differences(leftToRightReading), 0);

        // The dropped list of a mirrored combo box paints in a mirrored DC: on the screen the row
        // reads the same, at its mirrored place. GDI may place the text a pixel apart there.
        const Canvas mirrored(PREFILL);
        ::SetLayout(mirrored.dc(), LAYOUT_RTL);
        ASSERT_EQ(paintRow(dialog, r.row, r.state, mirrored), TRUE);
        ::SetLayout(mirrored.dc(), 0);
        const COLORREF fill =
            (r.state & ODS_SELECTED) != 0 ? colours.selectedBackground : colours.background;
        const InkSpan plainInk = inkColumns(painted, fill, ROW_RECT.left, ROW_RECT.right);
        const int shift = (Canvas::WIDTH - ROW_RECT.right) - ROW_RECT.left;
        const InkSpan mirroredInk =
            inkColumns(mirrored, fill, ROW_RECT.left + shift, ROW_RECT.right + shift);
        ASSERT_GE(plainInk.first, 0) << "no text painted";
        EXPECT_NEAR(mirroredInk.first - shift, plainInk.first, 1);
        EXPECT_NEAR(mirroredInk.last - shift, plainInk.last, 1);
    }
    ::DeleteObject(favoriteFont);
}

// "C++" and "C#" end in neutral characters, which a right-to-left line would move to the name's
// left: drawn from the right, each row still shows the name as it is written, and the list's own
// strings stay the bare names.
TEST_F(RightToLeftTest, RowsShowEachNameAsWritten) {
    for (const char* language : {"hebrew.xml", "arabic.xml"}) {
        SCOPED_TRACE(language);
        host.uiLanguage = language;
        PluginOverHost::start("");
        host.setUserLanguages({L"Markdown (preinstalled)"});
        plugin->notify(NPPN_NATIVELANGCHANGED, 0, host.window());
        const HWND dialog = openSelection(language);
        ASSERT_NE(dialog, nullptr);
        const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
        const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(combo, WM_GETFONT, 0, 0));
        const testing::RowColours colours = testing::systemRowColours();
        for (const wchar_t* name : {L"C++", L"C#", L"Markdown (preinstalled)"}) {
            SCOPED_TRACE(::testing::PrintToString(std::wstring(name)));
            const int row = testing::comboRowWithText(combo, name);
            ASSERT_GE(row, 0) << "no such row";
            EXPECT_EQ(testing::comboRowText(combo, row), name) << "the list's own string";
            const Canvas painted(PREFILL);
            ASSERT_EQ(paintRow(dialog, static_cast<UINT>(row), 0, painted), TRUE);
            const Canvas asWritten(PREFILL);
            paintExpectedRow(asWritten, name, font, 0, colours, Reading::LeftToRight);
            const std::vector<std::string> shape = inkShape(painted, colours.background);
            ASSERT_FALSE(shape.empty()) << "no text painted";
            EXPECT_EQ(shape, inkShape(asWritten, colours.background));
            // Each sits at the right, where the line starts.
            const InkSpan ink =
                inkColumns(painted, colours.background, ROW_RECT.left, ROW_RECT.right);
            EXPECT_GT(ink.first - ROW_RECT.left, ROW_RECT.right - ink.last);
        }
        // The shape tells the fault apart: the bare name read from the right is "++C".
        const Canvas mirroredName(PREFILL);
        paintExpectedRow(mirroredName, L"C++", font, 0, colours, Reading::RightToLeft);
        const Canvas asWritten(PREFILL);
        paintExpectedRow(asWritten, L"C++", font, 0, colours, Reading::LeftToRight);
        EXPECT_NE(inkShape(mirroredName, colours.background),
                  inkShape(asWritten, colours.background));
        testing::clickButton(dialog, IDCANCEL);
        plugin.reset();
    }
}

// The line ends in the suggested names: held right to left as a whole, each name a left-to-right
// run in it, so that "C++" stands as written.
TEST_F(RightToLeftTest, TheSuggestionLineHoldsItsNameAsALeftToRightRun) {
    const std::wstring pop(1, POP_DIRECTIONAL_FORMATTING);
    for (const char* language : {"hebrew.xml", "arabic.xml", "english.xml"}) {
        SCOPED_TRACE(language);
        const UiTexts& texts = textsFor(language);
        host.uiLanguage = language;
        host.document.text = "#include <vector>\n\nint main() {\n    std::vector<int> v{1, 2};\n"
                             "    for (const auto& x : v) {\n        std::cout << x << std::endl;\n"
                             "    }\n    return 0;\n}\n";
        PluginOverHost::start("");
        plugin->notify(NPPN_NATIVELANGCHANGED, 0, host.window());
        const HWND dialog = openSelection(language);
        ASSERT_NE(dialog, nullptr);
        // C's lead is close enough to be named too: each name its own run.
        const std::wstring_view pattern = texts.suggestedTwoFromText;
        const std::size_t first = pattern.find(L"%s");
        const std::size_t second = pattern.find(L"%s", first + 2);
        const std::wstring before(pattern.substr(0, first));
        const std::wstring between(pattern.substr(first + 2, second - first - 2));
        const std::wstring lre(1, LEFT_TO_RIGHT_EMBEDDING);
        const std::wstring expected = texts.rightToLeft
                                          ? RIGHT_TO_LEFT_EMBEDDING + before + lre + L"C++" + pop +
                                                between + lre + L"C" + pop + pop
                                          : before + L"C++" + between + L"C";
        EXPECT_EQ(testing::windowText(::GetDlgItem(dialog, IDC_SUGGESTION_TEXT)), expected);
        testing::clickButton(dialog, IDCANCEL);
        plugin.reset();
    }
}

TEST_F(RightToLeftTest, TypingFindsALanguageAsInEnglish) {
    for (const char* language : {"hebrew.xml", "arabic.xml"}) {
        SCOPED_TRACE(language);
        startIn(language);
        const HWND dialog = openSelection(language);
        ASSERT_NE(dialog, nullptr);
        const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
        // Through the host's loop, as the editor runs it, typed faster than the search resets.
        for (const wchar_t typed : std::wstring(L"asn")) {
            testing::postCharacter(combo, typed);
        }
        host.pumpPending(20);
        const LRESULT row = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        EXPECT_EQ(testing::comboRowText(combo, row), L"ASN.1");
        testing::clickButton(dialog, IDCANCEL);
    }
}

} // namespace
} // namespace glyphora
