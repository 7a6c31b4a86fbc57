// @file Both dialogs of the shipped DLL in the editor's dark mode: what they ask the host and when,
// the list's rows in the host's colours, and a switch while a dialog is open.
#include "core/host_dark_mode.h"
#include "support/combo_rows.h"
#include "support/dialog_actions.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/row_canvas.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using testing::Canvas;
using testing::childWindows;
using testing::findThreadWindow;
using testing::paintExpectedRow;
using testing::paintRow;
using testing::PREFILL;
using testing::ROW_RECT;
using testing::RowColours;

// Colours of the stand-in's own, none of them a system colour, so that a pixel in one of them
// can only come from the host.
constexpr HostDarkModeColours FIRST_SET{
    RGB(0x20, 0x21, 0x22), RGB(0x30, 0x31, 0x33), RGB(0x44, 0x47, 0x4A), RGB(0x10, 0x11, 0x12),
    RGB(0x50, 0x10, 0x10), RGB(0xE0, 0xE3, 0xE6), RGB(0xC0, 0xC1, 0xC2), RGB(0x80, 0x81, 0x82),
    RGB(0x60, 0x90, 0xF0), RGB(0x64, 0x69, 0x6E), RGB(0x9B, 0x9C, 0x9D), RGB(0x48, 0x49, 0x4A)};
// Differs from the first set in the colours the rows use, so a row still painted from colours read
// before the switch shows up as a mismatch.
constexpr HostDarkModeColours SECOND_SET{
    RGB(0x1A, 0x0A, 0x2A), RGB(0x2B, 0x1B, 0x3B), RGB(0x5C, 0x2C, 0x6C), RGB(0x0D, 0x0D, 0x1D),
    RGB(0x60, 0x00, 0x00), RGB(0xF0, 0xD0, 0xB0), RGB(0xB0, 0xA0, 0x90), RGB(0x70, 0x70, 0x70),
    RGB(0x40, 0xA0, 0xE0), RGB(0x8A, 0x5A, 0x3A), RGB(0xA5, 0xA5, 0xA5), RGB(0x55, 0x55, 0x55)};

// The host's text colour is passed twice because selecting a row changes its fill and leaves its
// ink alone. With the first set a plain row is 0x303133 and a selected one 0x44474A, both under
// 0xE0E3E6 text.
RowColours rowColoursOf(const HostDarkModeColours& c) {
    return {c.softerBackground, c.text, c.hotBackground, c.text};
}

// Takes its bounds in either order, because the ink is lighter than the fill in the dark sets but
// may be darker in the system colours. between(0x80, 0xE0, 0x30) holds just as between(0x80, 0x30,
// 0xE0) does.
bool between(int value, int a, int b) {
    return value >= std::min(a, b) && value <= std::max(a, b);
}

// Pixels of the row that are neither its fill nor its ink nor a smoothing blend of the two.
int foreignPixels(const Canvas& canvas, COLORREF fill, COLORREF ink) {
    int foreign = 0;
    for (int y = ROW_RECT.top; y < ROW_RECT.bottom; ++y) {
        for (int x = ROW_RECT.left; x < ROW_RECT.right; ++x) {
            const COLORREF p = canvas.at(x, y);
            // Each channel is judged on its own, and both ends count, so pure fill and pure ink
            // pass as well. A row with no text at all therefore yields 0 foreign pixels; callers
            // have to check separately that ink is present.
            const bool blend = between(GetRValue(p), GetRValue(fill), GetRValue(ink)) &&
                               between(GetGValue(p), GetGValue(fill), GetGValue(ink)) &&
                               between(GetBValue(p), GetBValue(fill), GetBValue(ink));
            foreign += blend ? 0 : 1;
        }
    }
    return foreign;
}

// Counts exact matches over the whole canvas, not just the row's rectangle, so paint that strays
// outside the row is seen too. Smoothed text edges are not counted.
int pixelsOf(const Canvas& canvas, COLORREF colour) {
    int count = 0;
    for (int y = 0; y < Canvas::HEIGHT; ++y) {
        for (int x = 0; x < Canvas::WIDTH; ++x) {
            count += canvas.at(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Keeps the order and the repeats of the dark-mode requests and drops everything else the plugin
// sent, so comparing the result with a list checks both sequence and number.
std::vector<UINT> darkModeMessages(const std::vector<UINT>& messages) {
    std::vector<UINT> dark;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(dark), [](UINT m) {
        return m == NPPM_ISDARKMODEENABLED || m == NPPM_GETDARKMODECOLORS ||
               m == NPPM_DARKMODESUBCLASSANDTHEME;
    });
    return dark;
}

// Fixture for the tests below. Each test calls start() itself and sets the host's dark state
// afterwards, before opening a dialog or sending the notification, because those are the moments
// at which the plugin is expected to ask for it.
class DarkModeTest : public testing::PluginOverHost {
  protected:
    DarkModeTest() : PluginOverHost(L"glyphora-dark-mode") {}

    // C++ pinned: row 0 a favourite, row 1 the separator, row 2 "ASN.1".
    void start() { PluginOverHost::start("FavoriteIDs=3\r\n"); }

    // The selection command returns with its dialog still open, so the window can be looked up
    // afterwards; the settings command blocks and needs withSettingsOpen. The result is null when
    // no such window is found, which callers assert on.
    HWND openSelection() {
        plugin->runCommand(SELECT_LANGUAGE_COMMAND);
        return findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
    }

    // The host's state must change before the notification goes out: the plugin asks for the mode,
    // and if dark for the colours, while handling it. With `enabled` false the colours are stored
    // but not requested.
    void switchDarkMode(bool enabled, const HostDarkModeColours& colours = FIRST_SET) {
        host.dark.enabled = enabled;
        host.dark.colours = colours;
        plugin->notify(NPPN_DARKMODECHANGED);
    }

    // Runs the blocking settings command; `act` runs once inside its loop on the open dialog,
    // which is cancelled afterwards.
    void withSettingsOpen(const std::function<void(HWND)>& act) {
        testing::driveModal([&] { plugin->runCommand(SETTINGS_COMMAND); }, SETTINGS_TITLE,
                            [&](HWND dialog) {
                                // A failed ASSERT inside `act` returns from `act` only, so the
                                // cancel below is still sent and the blocking command can end.
                                act(dialog);
                                ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                            });
    }

    // Some tests leave the selection dialog open, and a failed assertion can do so in others. Such
    // windows are destroyed while the plugin that made them still exists; only then is it
    // released.
    void TearDown() override {
        for (const HWND dialog : testing::threadWindows(DIALOG_CLASS)) {
            ::DestroyWindow(dialog);
        }
        plugin.reset();
    }
};

TEST_F(DarkModeTest, RowsPaintInTheHostsColoursWhileDarkAndTheSystemsOtherwise) {
    start();
    host.dark.enabled = true;
    host.dark.colours = FIRST_SET;
    const HWND dialog = openSelection();
    ASSERT_NE(dialog, nullptr);
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageW(combo, WM_GETFONT, 0, 0));
    // Made from the dialog's own font, so the expected favourite rows follow whatever font the
    // combo box was given.
    const HFONT favoriteFont = testing::makeExpectedFavoriteFont(dialogFont);

    struct Phase {
        const char* what;
        std::function<void()> enter;
        RowColours rows;
        COLORREF separator;
    };
    // The phases run in this order on one open dialog, each starting from what the last one left
    // behind. That covers dark to light and light to dark without reopening the window.
    const Phase phases[] = {
        {"opened dark", [] {}, rowColoursOf(FIRST_SET), FIRST_SET.edge},
        {"switched to light", [&] { switchDarkMode(false); }, testing::systemRowColours(),
         RGB(160, 160, 160)},
        {"switched to dark, other colours", [&] { switchDarkMode(true, SECOND_SET); },
         rowColoursOf(SECOND_SET), SECOND_SET.edge},
    };
    struct Row {
        UINT row;
        UINT state;
        HFONT font;
    };
    // Row 1 is missing because it is the separator, which has no text and is checked on its own
    // after this loop.
    const Row rows[] = {
        {0, 0, favoriteFont},
        {0, ODS_SELECTED, favoriteFont},
        {2, 0, dialogFont},
        {2, ODS_SELECTED, dialogFont},
        {2, ODS_SELECTED | ODS_FOCUS, dialogFont},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        phase.enter();
        for (const Row& r : rows) {
            SCOPED_TRACE(::testing::Message() << "row " << r.row << ", state " << r.state);
            const Canvas painted(PREFILL);
            const Canvas expected(PREFILL);
            // Both canvases start from the same prefill, so a pixel the plugin fails to paint
            // differs from the expected picture instead of matching by accident.
            ASSERT_EQ(paintRow(dialog, r.row, r.state, painted), TRUE);
            paintExpectedRow(expected, testing::comboRowText(combo, r.row), r.font, r.state,
                             phase.rows);
            EXPECT_EQ(painted.differences(expected), 0);

            // The comparison above relies on the helper's painter; the checks from here on test
            // the fill and ink directly against the phase's colours.
            const bool selected = (r.state & ODS_SELECTED) != 0;
            const COLORREF fill = selected ? phase.rows.selectedBackground : phase.rows.background;
            const COLORREF ink = selected ? phase.rows.selectedText : phase.rows.text;
            EXPECT_EQ(painted.at(ROW_RECT.left + 1, ROW_RECT.top + 1), fill);
            // Guards the foreign-pixel check below, which an empty row would pass. Only pixels in
            // the pure text colour count, hence a low threshold rather than an exact number.
            EXPECT_GT(pixelsOf(painted, ink), 10) << "the text is in the text colour";
            // A focused row is left out because its focus mark may put pixels outside the range
            // between fill and ink.
            if ((r.state & ODS_FOCUS) == 0) {
                EXPECT_EQ(foreignPixels(painted, fill, ink), 0);
            }
        }
        const Canvas separator(PREFILL);
        // Asked for as selected on purpose: the separator must not take the highlight.
        ASSERT_EQ(paintRow(dialog, 1, ODS_SELECTED, separator), TRUE);
        EXPECT_EQ(pixelsOf(separator, phase.separator), 220) << "the line, in the edge colour";
        // Together with the 220 line pixels this accounts for the whole canvas, so the separator
        // may paint neither a background nor anything else.
        EXPECT_EQ(pixelsOf(separator, PREFILL), Canvas::WIDTH * Canvas::HEIGHT - 220);
    }
    ::DeleteObject(favoriteFont);
}

TEST_F(DarkModeTest, AHostWithoutDarkModeLeavesTheRowsInTheSystemColours) {
    start();
    host.knowsDarkMode = false;
    const HWND dialog = openSelection();
    ASSERT_NE(dialog, nullptr);
    switchDarkMode(true); // a notification such a host never sends changes nothing either
    const Canvas painted(PREFILL);
    ASSERT_EQ(paintRow(dialog, 2, ODS_SELECTED, painted), TRUE);
    EXPECT_EQ(painted.at(ROW_RECT.left + 1, ROW_RECT.top + 1), ::GetSysColor(COLOR_HIGHLIGHT));
    const Canvas separator(PREFILL);
    ASSERT_EQ(paintRow(dialog, 1, 0, separator), TRUE);
    EXPECT_EQ(pixelsOf(separator, RGB(160, 160, 160)), 220);
}

TEST_F(DarkModeTest, EachDialogAsksThenHasTheHostThemeItOnceItsControlsExist) {
    // A light host is not asked for colours; that request follows only when the first answer is
    // that dark mode is on.
    const std::vector<UINT> lightAsks{NPPM_ISDARKMODEENABLED, NPPM_DARKMODESUBCLASSANDTHEME};
    const std::vector<UINT> darkAsks{NPPM_ISDARKMODEENABLED, NPPM_GETDARKMODECOLORS,
                                     NPPM_DARKMODESUBCLASSANDTHEME};
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        start();
        host.dark.enabled = dark;
        host.dark.colours = FIRST_SET;

        const HWND selection = openSelection();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(darkModeMessages(host.messages), dark ? darkAsks : lightAsks);
        // Looks at the unfiltered list, so no other request to the host, dark-mode or not, may
        // follow the theming.
        EXPECT_EQ(host.messages.back(), NPPM_DARKMODESUBCLASSANDTHEME) << "the last request";
        ASSERT_EQ(host.dark.themeRequests.size(), 1u);
        EXPECT_EQ(host.dark.themeRequests[0].dialog, selection);
        EXPECT_EQ(host.dark.themeRequests[0].flags, DARK_MODE_THEME_NEW_DIALOG);
        // Matching the children present now shows that none was added after the request; the fixed
        // number below also catches a control missing from both counts.
        EXPECT_EQ(host.dark.themeRequests[0].controls, childWindows(selection).size());
        EXPECT_EQ(host.dark.themeRequests[0].controls, 6u);
        ::SendMessageW(selection, WM_COMMAND, IDCANCEL, 0);

        // Emptied so that the settings dialog's requests are compared without those of the
        // selection dialog.
        host.messages.clear();
        host.dark.themeRequests.clear();
        // The window is already cancelled when this handle is compared below, so it serves only as
        // a value there.
        HWND settings = nullptr;
        withSettingsOpen([&](HWND dialog) { settings = dialog; });
        EXPECT_EQ(darkModeMessages(host.messages), dark ? darkAsks : lightAsks);
        ASSERT_EQ(host.dark.themeRequests.size(), 1u);
        EXPECT_EQ(host.dark.themeRequests[0].dialog, settings);
        EXPECT_EQ(host.dark.themeRequests[0].flags, DARK_MODE_THEME_NEW_DIALOG);
        EXPECT_EQ(host.dark.themeRequests[0].controls, 7u);

        // The plugin goes first, so that anything it sends on the way out is cleared too and the
        // next pass starts with empty lists.
        plugin.reset();
        host.messages.clear();
        host.dark.themeRequests.clear();
    }
}

// A check box's text in its own font: the pixels it takes on one line.
int textExtent(HWND control) {
    const std::wstring text = testing::windowText(control);
    const HDC dc = ::GetDC(control);
    // A fresh device context holds the system font, whose widths would not be the control's. The
    // previous object is put back before the context is released.
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return extent.cx;
}

// Push buttons share the Button class, so the style's type bits decide; the mask removes unrelated
// style flags first. Class names are compared without regard to case, as Windows treats them, and
// a longer name cut to 15 characters still cannot equal "Button".
bool isCheckBox(HWND control) {
    wchar_t className[16]{};
    ::GetClassNameW(control, className, 16);
    return ::lstrcmpiW(className, L"Button") == 0 &&
           (::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
}

int widthOf(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    return rect.right - rect.left;
}

// The editor's theming sizes each check box to its own measure of the text, which leaves the
// last letter cut; played here as the text's bare extent, without the box. After the theming
// every check box holds its box and its whole text again, and stays where it was.
TEST_F(DarkModeTest, CheckBoxesTheHostShrinksAreWidenedToTheirText) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        start();
        host.dark.enabled = dark;
        host.dark.colours = FIRST_SET;
        int shrunk = 0;
        // Installed before any dialog opens, so that it takes part in their first theming. It
        // counts what it shrinks, so the test cannot pass without the shrinking having happened.
        host.dark.themeDialog = [&shrunk](HWND dialog) {
            for (const HWND control : childWindows(dialog)) {
                if (isCheckBox(control)) {
                    ::SetWindowPos(control, nullptr, 0, 0, textExtent(control), 20,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                    ++shrunk;
                }
            }
        };
        const auto expectFit = [](HWND dialog) {
            RECT client{};
            ::GetClientRect(dialog, &client);
            for (const HWND control : childWindows(dialog)) {
                if (!isCheckBox(control)) {
                    continue;
                }
                SCOPED_TRACE(::testing::PrintToString(testing::windowText(control)));
                // The shrunken width is the text alone. With a text of 100 pixels and a check mark
                // of 13, the control was cut to 100 and must be back to at least 113.
                EXPECT_GE(widthOf(control),
                          ::GetSystemMetrics(SM_CXMENUCHECK) + textExtent(control));
                RECT inDialog{};
                ::GetWindowRect(control, &inDialog);
                ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&inDialog), 2);
                // Widening has a limit as well: the right edge, converted from screen to client
                // coordinates, has to stay within the dialog.
                EXPECT_LE(inDialog.right, client.right) << "past the dialog's edge";
            }
        };
        const HWND selection = openSelection();
        ASSERT_NE(selection, nullptr);
        expectFit(selection);
        ::SendMessageW(selection, WM_COMMAND, IDCANCEL, 0);
        withSettingsOpen(expectFit);
        // Favourite, and the settings dialog's three.
        EXPECT_EQ(shrunk, 4);
        plugin.reset();
        // The callback refers to this pass's `shrunk`, which ends here while the host lives on.
        host.dark.themeDialog = nullptr;
    }
}

TEST_F(DarkModeTest, ASwitchRethemesAndRepaintsEveryOpenDialogAtOnce) {
    start();
    switchDarkMode(true);
    EXPECT_EQ(darkModeMessages(host.messages),
              (std::vector<UINT>{NPPM_ISDARKMODEENABLED, NPPM_GETDARKMODECOLORS}))
        << "with no dialog open, only the colours are read";
    EXPECT_TRUE(host.dark.themeRequests.empty());

    withSettingsOpen([&](HWND settings) {
        // Opened from inside the settings dialog's loop, which is how both dialogs come to be open
        // together.
        const HWND selection = openSelection();
        ASSERT_NE(selection, nullptr);
        // Everything painted: whatever is invalid afterwards, the switch invalidated.
        for (const HWND dialog : {selection, settings}) {
            ::RedrawWindow(dialog, nullptr, nullptr,
                           RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME | RDW_INVALIDATE);
            ::ValidateRect(dialog, nullptr);
            // Children have update regions of their own, so validating the dialog is not enough.
            for (const HWND control : childWindows(dialog)) {
                ::UpdateWindow(control);
            }
        }
        host.messages.clear();
        host.dark.themeRequests.clear();

        switchDarkMode(false);
        // The mode is read once for the switch, not once per dialog, and is followed by one
        // theming request for each of the two. No colours are read, as the new mode is light.
        EXPECT_EQ(darkModeMessages(host.messages),
                  (std::vector<UINT>{NPPM_ISDARKMODEENABLED, NPPM_DARKMODESUBCLASSANDTHEME,
                                     NPPM_DARKMODESUBCLASSANDTHEME}));
        ASSERT_EQ(host.dark.themeRequests.size(), 2u);
        std::vector<HWND> rethemed;
        for (const standin::ThemeRequest& request : host.dark.themeRequests) {
            EXPECT_EQ(request.flags, DARK_MODE_FOLLOW_SWITCH);
            rethemed.push_back(request.dialog);
        }
        // Sorted on both sides because the order in which the dialogs are themed is not part of
        // what is checked.
        std::sort(rethemed.begin(), rethemed.end());
        std::vector<HWND> open{selection, settings};
        std::sort(open.begin(), open.end());
        EXPECT_EQ(rethemed, open);
        for (const HWND dialog : {selection, settings}) {
            for (const HWND control : childWindows(dialog)) {
                // The update region was emptied before the switch, so a non-empty one here comes
                // from the switch. Passing FALSE asks without erasing the background.
                EXPECT_TRUE(::GetUpdateRect(control, nullptr, FALSE))
                    << "control " << ::GetDlgCtrlID(control) << " is to be repainted";
            }
        }
        ::SendMessageW(selection, WM_COMMAND, IDCANCEL, 0);
    });
}

} // namespace
} // namespace glyphora
