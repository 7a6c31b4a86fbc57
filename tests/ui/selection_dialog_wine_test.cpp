// @file The selection dialog of the shipped DLL: controls, rows, painting, commands and keys.
#include "core/catalogue.h"
#include "support/combo_rows.h"
#include "support/creation_log.h"
#include "support/dialog_actions.h"
#include "support/dialog_self_focus.h"
#include "support/dialog_tables.h"
#include "support/key_input.h"
#include "support/loaded_plugin.h"
#include "support/module_clock.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/row_canvas.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"
#include "win/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using testing::callProcedure;
using testing::Canvas;
using testing::CreationLog;
using testing::LoadedPlugin;
using testing::makeExpectedFavoriteFont;
using testing::paintExpectedRow;
using testing::paintRow;
using testing::PREFILL;
using testing::ROW_RECT;
using testing::ScratchDir;
using testing::StandInHost;

// Kept as the separator row's item data. It lies below zero, so it can't be a language id (those
// run from 0 to 95 here), and it differs from CB_ERR (-1), which CB_GETITEMDATA returns for a row
// that does not exist.
constexpr LRESULT SEPARATOR_DATA = -10;
// The prefix of a favourite's row text: the star and one space, two units long. Tests that need
// the bare name back erase STAR.size() units from the front.
const std::wstring STAR = L"\u2605 ";
const std::wstring SEPARATOR = std::wstring(12, L'\u2500');
const std::wstring TITLE = L"Select Language";

std::wstring rowText(HWND combo, int row) {
    return testing::comboRowText(combo, row);
}

// Gives the language id of a row, SEPARATOR_DATA for the separator, or CB_ERR past the last row.
LRESULT rowData(HWND combo, int row) {
    return ::SendMessageW(combo, CB_GETITEMDATA, row, 0);
}
int rowCount(HWND combo) {
    return static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
}
// CB_ERR (-1) when no row is selected.
int selectedRow(HWND combo) {
    return static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
}
bool ticked(HWND check) {
    return ::SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The whole row text must match, star included: "Python" does not find the row "★ Python". A miss
// is reported here as well as returned as -1, because a caller that checks for a row number below
// some limit would otherwise pass on -1.
int rowWithText(HWND combo, const std::wstring& text) {
    for (int row = 0; row < rowCount(combo); ++row) {
        if (rowText(combo, row) == text) {
            return row;
        }
    }
    ADD_FAILURE() << "no row with that text";
    return -1;
}

// Picks a row in a way the dialog reacts to, as the separator handing its selection on shows. A
// bare CB_SETCURSEL would move the selection without sending CBN_SELCHANGE, leaving the dialog
// unaware of it.
void pickRow(HWND dialog, int row) {
    testing::chooseRow(dialog, IDC_LANG_COMBO, row);
}

class SelectionDialogTest : public testing::PluginOverHost {
  protected:
    SelectionDialogTest() : PluginOverHost(L"glyphora-selection-dialog") {}

    // Clears the recorded messages after the command has run, so that host.messages holds what the
    // dialog sends from here on and not what opening it sent. The host's list of announced dialogs
    // is left as it is. The result is null when no dialog with the English title is found, so
    // start() must have run first and the UI language must be English.
    HWND open() {
        plugin->runCommand(0);
        host.messages.clear();
        return testing::findThreadWindow(DIALOG_CLASS, TITLE.c_str());
    }

    std::vector<HWND> openDialogs() const {
        return testing::threadWindows(DIALOG_CLASS, TITLE.c_str());
    }

    void TearDown() override {
        // Before the DLL goes: a window left open would call into unloaded code.
        for (const HWND dialog : openDialogs()) {
            ::DestroyWindow(dialog);
        }
        plugin.reset();
    }
};

TEST_F(SelectionDialogTest, IsMadeAsTabulatedAndPlacedOnTheScreen) {
    start();
    // Has to exist before open(), since it records windows as they are created.
    CreationLog log;
    const HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(log.windows().empty());

    // The dialog is created before its controls, so it is the first window in the log. What is
    // compared here are the arguments of its creation; the rectangle it ends up with is read from
    // the window itself further down.
    const testing::CreatedWindow& made = log.windows().front();
    EXPECT_EQ(made.window, dialog);
    EXPECT_EQ(made.className, L"#32770");
    EXPECT_EQ(made.text, TITLE);
    EXPECT_EQ(made.exStyle, static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
    EXPECT_EQ(made.style, static_cast<DWORD>(WS_POPUPWINDOW | WS_DLGFRAME | DS_MODALFRAME));
    // The position is not checked here: CW_USEDEFAULT is resolved before the hook sees it.
    EXPECT_EQ(made.width, 390);
    EXPECT_EQ(made.height, 210);
    EXPECT_EQ(made.parent, host.window());
    EXPECT_EQ(made.menu, nullptr);
    EXPECT_EQ(made.instance, plugin->module());

    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left, 765);
    EXPECT_EQ(rect.top, 217);
    EXPECT_EQ(rect.right - rect.left, 390);
    EXPECT_EQ(rect.bottom - rect.top, 210);
    EXPECT_TRUE(::IsWindowVisible(dialog));
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), host.window());

    // Compared index by index with the controls in the order they were created, so an entry's
    // place in the table matters as much as its values. The size is asserted first because the
    // loop indexes both lists by the table's length.
    const auto& table = testing::SELECTION_DIALOG_CONTROLS;
    const std::vector<testing::CreatedWindow> controls = log.childrenOf(dialog);
    ASSERT_EQ(controls.size(), std::size(table));
    EXPECT_EQ(testing::childWindows(dialog).size(), std::size(table));
    // The first control's font stands for the dialog's: every other control must return the very
    // same handle, and its height and face are then compared with the system's message font.
    const HFONT dialogFont =
        reinterpret_cast<HFONT>(::SendMessageW(controls[0].window, WM_GETFONT, 0, 0));
    EXPECT_NE(dialogFont, nullptr);
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const testing::ExpectedControl& want = table[i];
        const testing::CreatedWindow& got = controls[i];
        SCOPED_TRACE(want.text);
        testing::expectCreatedAs(got, want, plugin->module());
        EXPECT_EQ(testing::childWindows(dialog)[i], got.window) << "z-order is creation order";
        EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(got.window, WM_GETFONT, 0, 0)),
                  dialogFont);
    }
    // The message font of the system, as the dialog font.
    NONCLIENTMETRICSW metrics{};
    // SystemParametersInfoW reads the structure's size from this field and fails if it is not set.
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    LOGFONTW font{};
    ASSERT_EQ(::GetObjectW(dialogFont, sizeof font, &font), static_cast<int>(sizeof font));
    EXPECT_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight);
    EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(metrics.lfMessageFont.lfFaceName));
}

TEST_F(SelectionDialogTest, RowsAreTheLanguagesInNameOrderWithTheirIds) {
    start();
    const HWND combo = ::GetDlgItem(open(), IDC_LANG_COMBO);
    LanguageCatalogue catalogue;
    buildCatalogue(catalogue);
    // The stand-in host answers as 8.9.7 does: its 95 is a language, the end marker is 96.
    catalogue[95].name = u"EscapeSequence (ANSI)";
    // One row for each id from 0 to 95: without favourites there is no separator to add a row.
    ASSERT_EQ(rowCount(combo), 96);
    // With 96 rows, each id within 0 to 95 and none seen twice, every id must turn up exactly
    // once. The two range checks in the loop are assertions because the id then indexes this
    // vector and the catalogue.
    std::vector<bool> seen(96, false);
    std::wstring previous;
    for (int row = 0; row < 96; ++row) {
        const LRESULT id = rowData(combo, row);
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 96);
        EXPECT_FALSE(seen[static_cast<std::size_t>(id)]);
        seen[static_cast<std::size_t>(id)] = true;
        const std::u16string& name = catalogue[static_cast<std::size_t>(id)].name;
        const std::wstring text = rowText(combo, row);
        EXPECT_EQ(text, toWide(name));
        // A strict comparison starting from an empty string also rules out an empty name and two
        // equal names. Comparing by code unit puts capitals before small letters, which is why
        // "udf" comes last.
        EXPECT_LT(previous, text) << "rows in name order, unit by unit";
        previous = text;
    }
    EXPECT_EQ(rowText(combo, 0), L"ASN.1");
    EXPECT_EQ(rowData(combo, 0), 65);
    EXPECT_EQ(rowText(combo, 95), L"udf");
    EXPECT_EQ(selectedRow(combo), 0);
    EXPECT_FALSE(ticked(::GetDlgItem(::GetParent(combo), IDC_FAVORITE_CHECK)));
}

TEST_F(SelectionDialogTest, FavouritesComeFirstStarredAboveTheSeparator) {
    start("FavoriteIDs=3,22\r\n");
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    // Favourites are moved to the top, not copied: 2 starred rows, 1 separator and the 94 other
    // languages make 97.
    ASSERT_EQ(rowCount(combo), 97);
    EXPECT_EQ(rowText(combo, 0), STAR + L"C++");
    EXPECT_EQ(rowData(combo, 0), 3);
    EXPECT_EQ(rowText(combo, 1), STAR + L"Python");
    EXPECT_EQ(rowData(combo, 1), 22);
    EXPECT_EQ(rowText(combo, 2), SEPARATOR);
    EXPECT_EQ(rowData(combo, 2), SEPARATOR_DATA);
    EXPECT_EQ(rowText(combo, 3), L"ASN.1");
    EXPECT_EQ(rowText(combo, 96), L"udf");
    // The rows are numbered 0 to 96, so 97 is the first that does not exist.
    EXPECT_EQ(rowData(combo, 97), CB_ERR);
    for (int row = 3; row < 97; ++row) {
        // rfind with position 0 looks for the star at the very start of the text: it returns 0
        // when the row is starred and npos when it is not.
        EXPECT_NE(rowText(combo, row).rfind(STAR, 0), 0u) << row;
    }
    EXPECT_EQ(selectedRow(combo), 0);
    EXPECT_TRUE(ticked(::GetDlgItem(dialog, IDC_FAVORITE_CHECK)));
}

TEST_F(SelectionDialogTest, TheSeparatorHandsTheSelectionToTheLanguageBelow) {
    start("FavoriteIDs=3\r\n");
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const HWND check = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
    // The separator, row 1, is entered once from the favourite above it and once from the language
    // below it. Both must end on row 2, so the outcome does not depend on the direction of the
    // move.
    for (const int from : {0, 2}) {
        pickRow(dialog, from);
        pickRow(dialog, 1);
        EXPECT_EQ(selectedRow(combo), 2);
        EXPECT_FALSE(ticked(check));
    }
    pickRow(dialog, 0);
    EXPECT_TRUE(ticked(check));
    pickRow(dialog, 1);
    ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    // OK must send the id of the row the selection was handed to. Had the dialog kept the
    // separator as its choice, the item data -10 would have gone out in place of 65.
    ASSERT_EQ(host.languageRequests.size(), 1u);
    EXPECT_EQ(host.languageRequests[0].langId, 65) << "ASN.1, below the separator";
}

TEST_F(SelectionDialogTest, APinAfterTheClockWasSetBackLeadsAndTheOldestIsEvicted) {
    // Python oldest, and no room for a fourth.
    start("MaxFavorites=3\r\nFavoriteIDs=3,81,22\r\n");
    // Set back an hour, as a time sync may, for whatever the module reads of its clock.
    testing::ModuleClock clock(plugin->module(), std::time(nullptr) - 3600);
    // The favourites were loaded by start() under the real clock, while the pin below is made an
    // hour earlier by the module's clock. If a pin's age were judged by the time read alone, Go
    // would count as older than all three and could be evicted itself or placed last.
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    pickRow(dialog, rowWithText(combo, L"Go"));
    ::SendMessageW(::GetDlgItem(dialog, IDC_FAVORITE_CHECK), BM_CLICK, 0, 0);
    // The four rows read next must exist, whatever the toggle did.
    ASSERT_GE(rowCount(combo), 4);
    EXPECT_EQ(rowText(combo, 0), STAR + L"Go");
    EXPECT_EQ(rowText(combo, 1), STAR + L"C++");
    EXPECT_EQ(rowText(combo, 2), STAR + L"Rust");
    EXPECT_EQ(rowText(combo, 3), SEPARATOR);
    EXPECT_GT(rowWithText(combo, L"Python"), 3) << "the oldest makes room";
    ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    EXPECT_EQ(testing::readFileBytes(iniPath()),
              "MaxFavorites=3\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=90,3,81\r\n");
}

TEST_F(SelectionDialogTest, PinningAtFullFavouritesUnpinsTheOldestAndKeepsTheSelection) {
    // C++ newest, Python oldest, and no room for a third.
    start("MaxFavorites=2\r\nFavoriteIDs=3,22\r\n");
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const HWND check = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
    pickRow(dialog, rowWithText(combo, L"Go"));
    EXPECT_FALSE(ticked(check));

    ::SendMessageW(check, BM_CLICK, 0, 0);

    // The count is the same as before the click: Go's pin adds a favourite and Python's removal
    // takes one away, so there are still 96 languages and one separator.
    ASSERT_EQ(rowCount(combo), 97);
    EXPECT_EQ(rowText(combo, selectedRow(combo)), STAR + L"Go");
    EXPECT_LT(selectedRow(combo), 2);
    EXPECT_EQ(rowText(combo, 2), SEPARATOR);
    // Should the row be missing, the -1 returned would satisfy this limit, but rowWithText has
    // then already failed the test.
    EXPECT_LT(rowWithText(combo, STAR + L"C++"), 2);
    EXPECT_GT(rowWithText(combo, L"Python"), 2);
    EXPECT_TRUE(ticked(check));
    // open() emptied the list, so anything in it now would have been sent by picking the row or by
    // the toggle.
    EXPECT_EQ(host.messages, std::vector<UINT>{}) << "a toggle writes nothing";
    EXPECT_EQ(testing::readFileBytes(iniPath()), "MaxFavorites=2\r\nFavoriteIDs=3,22\r\n");

    // Cancel keeps the pin in memory; the next OK writes it.
    ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    const HWND again = open();
    const HWND againCombo = ::GetDlgItem(again, IDC_LANG_COMBO);
    // The separator still in row 2 shows that the reopened dialog has two favourites, and Python
    // below it that the eviction was kept along with the pin.
    EXPECT_EQ(rowText(againCombo, 2), SEPARATOR);
    EXPECT_GT(rowWithText(againCombo, L"Python"), 2);
    ::SendMessageW(::GetDlgItem(again, IDOK), BM_CLICK, 0, 0);
    EXPECT_EQ(testing::readFileBytes(iniPath()),
              "MaxFavorites=2\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=90,3\r\n");
}

TEST_F(SelectionDialogTest, UnpinningTheOnlyFavouriteRemovesTheSeparator) {
    start("FavoriteIDs=90\r\n");
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const HWND check = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
    ASSERT_EQ(rowText(combo, 0), STAR + L"Go");
    ::SendMessageW(check, BM_CLICK, 0, 0);
    // The list loses one row, the separator. Go itself stays, without its star and back at its
    // place by name, and the selection goes with it.
    EXPECT_EQ(rowCount(combo), 96);
    EXPECT_EQ(rowText(combo, selectedRow(combo)), L"Go");
    EXPECT_EQ(rowData(combo, selectedRow(combo)), 90);
    EXPECT_FALSE(ticked(check));
}

// Messages sent to one window of this thread, as its procedure receives them.
class SentMessages {
  public:
    // The hook procedure gets no pointer to an object, so the watched window and the messages are
    // static and one instance can be in use at a time. Each new instance starts from an empty
    // list. The hook is limited to this thread, and so sees messages sent to windows here.
    explicit SentMessages(HWND window) {
        watched = window;
        received.clear();
        hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, record, nullptr, ::GetCurrentThreadId());
    }
    ~SentMessages() { ::UnhookWindowsHookEx(hook_); }
    // A copy would hold the same hook handle, and both destructors would remove it.
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;

    static std::size_t count(UINT message) {
        return static_cast<std::size_t>(std::count(received.begin(), received.end(), message));
    }
    static void forget() { received.clear(); }

  private:
    // Windows calls this before a sent message reaches its window's procedure; posted messages do
    // not come through a WH_CALLWNDPROC hook. Every call is passed on, whether or not it concerns
    // the watched window, so that other hooks still get it.
    static LRESULT CALLBACK record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->hwnd == watched) {
            received.push_back(sent->message);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND watched = nullptr;
    static inline std::vector<UINT> received;
    HHOOK hook_ = nullptr;
};

struct ShownRow {
    std::wstring text;
    LRESULT data;
    // Compares text and item data, so two lists of rows are equal only when they agree row for row
    // in both.
    bool operator==(const ShownRow&) const = default;
};

std::vector<ShownRow> shownRows(HWND combo) {
    std::vector<ShownRow> rows;
    for (int row = 0; row < rowCount(combo); ++row) {
        rows.push_back({rowText(combo, row), rowData(combo, row)});
    }
    return rows;
}

TEST_F(SelectionDialogTest, ToggleEditsOnlyTheRowsThatChangeAndShowsWhatAReopeningShows) {
    // Three favourites at most, so that pins also evict. Random rows are pinned and unpinned,
    // one to four toggles per opening; each toggle touches a handful of rows, and the rows it
    // leaves are those that opening the dialog afresh (a full build of the rows) shows.
    start("MaxFavorites=3\r\nFavoriteIDs=3,22\r\n");
    // The seed is fixed, so each run makes the same sequence of toggles and a failing round can be
    // repeated. The unsigned multiplication wraps around, as the generator needs.
    std::uint32_t random = 20261221;
    const auto below = [&random](int n) {
        random = random * 1664525u + 1013904223u;
        // The low 8 bits are dropped before the remainder is taken, because the low bits of such a
        // generator repeat after short periods. The result lies in 0 to n - 1: below(4) gives 0 to
        // 3, hence one to four toggles a round.
        return static_cast<int>((random >> 8) % static_cast<std::uint32_t>(n));
    };
    HWND dialog = open();
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
        const HWND check = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
        const int toggles = 1 + below(4);
        std::wstring language;
        for (int t = 0; t < toggles; ++t) {
            int row = below(rowCount(combo));
            // The separator can't be toggled, so the row below it is taken. That row exists: at
            // most three languages are favourites, and the rest stand below the separator.
            if (rowData(combo, row) == SEPARATOR_DATA) {
                ++row;
            }
            pickRow(dialog, row);
            // Read before the toggle, since the click may move the language to another row and add
            // or remove its star. Without the star it is the same text on both sides of the click.
            language = rowText(combo, row);
            if (language.starts_with(STAR)) {
                language.erase(0, STAR.size());
            }
            // Made after the row is picked, so it counts the messages of the toggle alone, and
            // unhooked at the end of each pass.
            const SentMessages sent(combo);
            ::SendMessageW(check, BM_CLICK, 0, 0);
            EXPECT_EQ(SentMessages::count(CB_RESETCONTENT), 0u);
            EXPECT_EQ(SentMessages::count(CB_ADDSTRING), 0u);
            // A changed row takes one deletion and one insertion. A pin that evicts moves two
            // rows, four messages; a first pin moves one and adds the separator, three. A rebuild
            // of some 97 rows would go far beyond the limit.
            EXPECT_LE(SentMessages::count(CB_DELETESTRING) + SentMessages::count(CB_INSERTSTRING),
                      5u);
            // A combo box has no message that changes a row's text in place, so adding or removing
            // a star needs an insertion at the least.
            EXPECT_GE(SentMessages::count(CB_INSERTSTRING), 1u);
            std::wstring selected = rowText(combo, selectedRow(combo));
            // Ties the check box to the row: it is ticked exactly when the selected row carries
            // the star.
            EXPECT_EQ(selected == STAR + language, ticked(check));
            if (selected.starts_with(STAR)) {
                selected.erase(0, STAR.size());
            }
            EXPECT_EQ(selected, language) << "the toggled language stays selected";
        }
        // Taken before Cancel destroys the combo box. Cancel keeps the pins in memory, so the
        // dialog opened next builds its rows from the same favourites, and its list must equal the
        // one that was edited step by step.
        const std::vector<ShownRow> edited = shownRows(combo);
        ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        dialog = open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(edited, shownRows(::GetDlgItem(dialog, IDC_LANG_COMBO)));
    }
}

TEST_F(SelectionDialogTest, OkAppliesTheLanguageToTheCurrentBufferThenSaves) {
    start();
    const HWND dialog = open();
    pickRow(dialog, rowWithText(::GetDlgItem(dialog, IDC_LANG_COMBO), L"Python"));
    ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);

    ASSERT_EQ(host.languageRequests.size(), 1u);
    EXPECT_EQ(host.languageRequests[0].buffer, static_cast<WPARAM>(host.currentBuffer));
    EXPECT_EQ(host.languageRequests[0].langId, 22);
    // The exact list in its order: the buffer is asked for, its language set, the settings folder
    // asked for to save, and last the dialog withdrawn from the host. A further message or a
    // swapped pair fails here.
    EXPECT_EQ(host.messages, (std::vector<UINT>{NPPM_GETCURRENTBUFFERID, NPPM_SETCURRENTLANGTYPE,
                                                NPPM_GETPLUGINSCONFIGDIR, NPPM_MODELESSDIALOG}));
    EXPECT_EQ(testing::readFileBytes(iniPath()),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n");
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_TRUE(host.modelessDialogs.empty());
}

TEST_F(SelectionDialogTest, CancelEscapeAndTheCloseBoxApplyAndWriteNothing) {
    start();
    struct Way {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer; what
        // they need is passed in.
        void (*end)(StandInHost&, HWND);
    };
    const Way ways[] = {
        {"Cancel button",
         [](StandInHost&, HWND dialog) {
             ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
         }},
        {"Escape through the host's loop",
         [](StandInHost&, HWND) { testing::postKeyPress(::GetFocus(), VK_ESCAPE); }},
        {"close box",
         [](StandInHost&, HWND dialog) { ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const HWND dialog = open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(host.modelessDialogs, std::vector<HWND>{dialog});
        way.end(host, dialog);
        // The button's click is sent and done by now, but Escape and the close box are posted and
        // take effect once the host's loop runs.
        EXPECT_TRUE(host.pumpUntil([&] { return !::IsWindow(dialog); }));
        EXPECT_EQ(host.messages, std::vector<UINT>{NPPM_MODELESSDIALOG}) << "only the withdrawal";
        EXPECT_TRUE(host.modelessDialogs.empty());
        EXPECT_TRUE(host.languageRequests.empty());
        // An empty folder: start() was given no settings and closing this way must not create the
        // file either.
        EXPECT_EQ(dir.listing(), L"");
    }
}

TEST_F(SelectionDialogTest, KeysWorkThroughTheHostsLoop) {
    start();
    HWND dialog = nullptr;
    {
        // Wine's dialog manager focuses the first tab stop, the list, by itself as the dialog
        // is activated; held back, the list has the focus only by the module's own call.
        const testing::DialogSelfFocusHeldBack heldBack;
        dialog = open();
    }
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    ASSERT_EQ(::GetFocus(), combo) << "the module did not give the list the focus";

    testing::postKeyPress(combo, VK_DOWN);
    EXPECT_TRUE(host.pumpUntil([&] { return selectedRow(combo) == 1; }))
        << "Down selected row " << selectedRow(combo);
    // The tab order from the list onward, ending at the list again, so the test also covers the
    // step from the last control back to the first.
    const HWND expectedFocus[] = {::GetDlgItem(dialog, IDC_FAVORITE_CHECK),
                                  ::GetDlgItem(dialog, IDOK), ::GetDlgItem(dialog, IDCANCEL),
                                  combo};
    for (const HWND next : expectedFocus) {
        testing::postKeyPress(::GetFocus(), VK_TAB);
        EXPECT_TRUE(host.pumpUntil([&] { return ::GetFocus() == next; }))
            << "Tab moved the focus to control " << ::GetDlgCtrlID(::GetFocus()) << ", not "
            << ::GetDlgCtrlID(next);
    }
    // Enter is pressed in the list, not on a button, and must still act as OK: the language one
    // row down is applied and the dialog closes.
    testing::postKeyPress(combo, VK_RETURN);
    EXPECT_TRUE(host.pumpUntil([&] { return !::IsWindow(dialog); }));
    ASSERT_EQ(host.languageRequests.size(), 1u);
    EXPECT_EQ(host.languageRequests[0].langId, 16) << "ASP, one row down";

    // Letters typed together find the language whose name begins with them; the keys carry
    // the times they were posted at, so no pause comes between them here.
    dialog = open();
    testing::postCharacter(::GetFocus(), L'p');
    testing::postCharacter(::GetFocus(), L'y');
    // Looks the combo box up at each call through the dialog variable, which by now holds the
    // second dialog; the handle in combo belonged to the first, already destroyed.
    const auto typedRow = [&] {
        return rowText(::GetDlgItem(dialog, IDC_LANG_COMBO),
                       selectedRow(::GetDlgItem(dialog, IDC_LANG_COMBO)));
    };
    EXPECT_TRUE(host.pumpUntil([&] { return typedRow() == L"Python"; }))
        << "\"py\" selected " << ::testing::PrintToString(typedRow());
    testing::postKeyPress(::GetFocus(), VK_RETURN);
    EXPECT_TRUE(host.pumpUntil([&] { return !::IsWindow(dialog); }));
    // The second request in total, as the first dialog's is still in the list.
    ASSERT_EQ(host.languageRequests.size(), 2u);
    EXPECT_EQ(host.languageRequests[1].langId, 22);
}

TEST_F(SelectionDialogTest, OtherNotificationsAreNotHandledAndChangeNothing) {
    start();
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const HWND check = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
    // Moved behind the dialog's back: a handled notification would act on these.
    ::SendMessageW(combo, CB_SETCURSEL, 5, 0);
    ::SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    // One WM_COMMAND to hand to the dialog procedure: the control's id goes into the low word of
    // wParam, the notification code into the high word and the control's window into lParam.
    struct Command {
        int id;
        HWND from;
        WORD code;
    };
    const Command commands[] = {
        {IDC_LANG_COMBO, combo, CBN_DBLCLK},
        {IDC_LANG_COMBO, combo, CBN_SETFOCUS},
        {IDC_LANG_COMBO, combo, CBN_KILLFOCUS},
        {IDC_LANG_COMBO, combo, CBN_DROPDOWN},
        {IDC_LANG_COMBO, combo, CBN_CLOSEUP},
        {IDC_LANG_COMBO, combo, CBN_SELENDOK},
        {IDC_LANG_COMBO, combo, CBN_SELENDCANCEL},
        {IDC_FAVORITE_CHECK, check, BN_DOUBLECLICKED},
        {IDC_FAVORITE_CHECK, check, BN_SETFOCUS},
        {IDC_FAVORITE_CHECK, check, BN_KILLFOCUS},
        {1002, nullptr, STN_CLICKED},
    };
    for (const Command& c : commands) {
        // The procedure is called directly, so that its own answer is seen: FALSE is how a dialog
        // procedure says it did not handle a message.
        EXPECT_EQ(callProcedure(dialog, WM_COMMAND, MAKEWPARAM(c.id, c.code),
                                reinterpret_cast<LPARAM>(c.from)),
                  FALSE)
            << c.id << " " << c.code;
    }
    EXPECT_EQ(rowCount(combo), 96);
    EXPECT_EQ(rowText(combo, 0), L"ASN.1") << "nothing was pinned";
    ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    ASSERT_EQ(host.languageRequests.size(), 1u);
    // The list shows row 5 as selected, but CB_SETCURSEL sent no notification, so the dialog still
    // holds row 0, ASN.1 with id 65. Any other id would mean that one of the commands had made it
    // read the list again.
    EXPECT_EQ(host.languageRequests[0].langId, 65) << "the selection the handlers last saw";
    EXPECT_EQ(testing::readFileBytes(iniPath()),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n");
}

TEST_F(SelectionDialogTest, EveryRowIsTwentyFivePixelsHigh) {
    start();
    const HWND dialog = open();
    // Item -1 stands for the closed combo box's own field, the others for rows of the list; all
    // must get the same height.
    for (const UINT item : {static_cast<UINT>(-1), 0u, 50u}) {
        // The height starts at 7, so 25 can come only from the handler. In the button's structure
        // below, the same 7 must be left untouched.
        MEASUREITEMSTRUCT measure{ODT_COMBOBOX, IDC_LANG_COMBO, item, 0, 7, 0};
        EXPECT_EQ(callProcedure(dialog, WM_MEASUREITEM, IDC_LANG_COMBO,
                                reinterpret_cast<LPARAM>(&measure)),
                  TRUE);
        EXPECT_EQ(measure.itemHeight, 25u);
    }
    MEASUREITEMSTRUCT other{ODT_BUTTON, IDC_FAVORITE_CHECK, 0, 0, 7, 0};
    EXPECT_EQ(
        callProcedure(dialog, WM_MEASUREITEM, IDC_FAVORITE_CHECK, reinterpret_cast<LPARAM>(&other)),
        FALSE);
    EXPECT_EQ(other.itemHeight, 7u);
}

TEST_F(SelectionDialogTest, TheSeparatorIsOnlyAGreyLineAcrossTheMiddle) {
    start("FavoriteIDs=3\r\n");
    const HWND dialog = open();
    // The second state is that of a row both selected and focused, which on a language row would
    // bring a highlight and a focus rectangle. The separator must look the same in both.
    for (const UINT state : {0u, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS)}) {
        const Canvas canvas(PREFILL);
        EXPECT_EQ(paintRow(dialog, 1, state, canvas), TRUE);
        // Middle line of 30..55; from left + 5 up to, not including, right - 5, as LineTo draws.
        int wrong = 0;
        // Goes over the whole canvas and not just the row, so that paint outside the row's
        // rectangle counts too. The wrong pixels are summed to give one failure for each state
        // instead of one for each pixel.
        for (int y = 0; y < Canvas::HEIGHT; ++y) {
            for (int x = 0; x < Canvas::WIDTH; ++x) {
                // Worked out from the row's rectangle, 10 to 240 across and 30 to 55 down: (30 +
                // 55) / 2 rounds down to 42, 10 + 5 is 15 and 240 - 5 is 235, the last being
                // excluded.
                const bool onLine = y == 42 && x >= 15 && x < 235;
                wrong += canvas.at(x, y) != (onLine ? RGB(160, 160, 160) : PREFILL) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "state " << state << ": no fill, text or focus rectangle";
    }
}

TEST_F(SelectionDialogTest, LanguageRowsArePaintedInTheirColoursAndFonts) {
    start("FavoriteIDs=3\r\n");
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageW(combo, WM_GETFONT, 0, 0));
    // Made by the test from the dialog's font, so it is the test's to delete at the end.
    const HFONT favoriteFont = makeExpectedFavoriteFont(dialogFont);
    ASSERT_EQ(rowText(combo, 0), STAR + L"C++");
    ASSERT_EQ(rowText(combo, 2), L"ASN.1");
    {
        // The two fonts must look different, or this test could not tell them apart.
        const Canvas inDialogFont(PREFILL);
        const Canvas inFavoriteFont(PREFILL);
        paintExpectedRow(inDialogFont, STAR + L"C++", dialogFont, 0);
        paintExpectedRow(inFavoriteFont, STAR + L"C++", favoriteFont, 0);
        ASSERT_GT(inDialogFont.differences(inFavoriteFont), 20);
    }
    struct Case {
        UINT row;
        UINT state;
        HFONT font;
    };
    const Case cases[] = {
        {0, 0, favoriteFont},
        {0, ODS_SELECTED | ODS_FOCUS, favoriteFont},
        {2, 0, dialogFont},
        {2, ODS_SELECTED, dialogFont},
        {2, ODS_SELECTED | ODS_FOCUS, dialogFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << ", state " << c.state);
        const Canvas painted(PREFILL);
        const Canvas expected(PREFILL);
        // Noted before painting, to be compared with what the DC holds afterwards.
        const HGDIOBJ font = ::GetCurrentObject(painted.dc(), OBJ_FONT);
        const HGDIOBJ pen = ::GetCurrentObject(painted.dc(), OBJ_PEN);
        const HGDIOBJ brush = ::GetCurrentObject(painted.dc(), OBJ_BRUSH);
        EXPECT_EQ(paintRow(dialog, c.row, c.state, painted), TRUE);
        paintExpectedRow(expected, rowText(combo, static_cast<int>(c.row)), c.font, c.state);
        EXPECT_EQ(painted.differences(expected), 0);
        const COLORREF fill =
            ::GetSysColor((c.state & ODS_SELECTED) != 0 ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        // Both points lie one pixel inside the row, since right and bottom are exclusive. The
        // outermost pixels are avoided because a focused row has its dotted rectangle there.
        EXPECT_EQ(painted.at(ROW_RECT.left + 1, ROW_RECT.top + 1), fill);
        EXPECT_EQ(painted.at(ROW_RECT.right - 2, ROW_RECT.bottom - 2), fill);
        EXPECT_EQ(painted.at(ROW_RECT.left - 1, ROW_RECT.top), PREFILL)
            << "only the row's rectangle";
        // A painter that left its own objects selected would hand back a changed DC, and a pen or
        // brush can't be deleted while it is selected into one.
        EXPECT_EQ(::GetCurrentObject(painted.dc(), OBJ_FONT), font) << "objects selected back";
        EXPECT_EQ(::GetCurrentObject(painted.dc(), OBJ_PEN), pen);
        EXPECT_EQ(::GetCurrentObject(painted.dc(), OBJ_BRUSH), brush);
    }
    ::DeleteObject(favoriteFont);
}

TEST_F(SelectionDialogTest, NothingIsPaintedWithoutARowOrForAnotherControl) {
    start();
    const HWND dialog = open();
    const Canvas canvas(PREFILL);
    // Item -1 is what an owner-drawn combo box passes when it has no row to draw. Even with the
    // selected and focused states set, nothing may be painted and the message must be reported as
    // not handled.
    EXPECT_EQ(paintRow(dialog, static_cast<UINT>(-1), ODS_SELECTED | ODS_FOCUS, canvas), FALSE);
    // Carries the canvas's DC and a valid rectangle, so that painting it by mistake would show up
    // in the comparison below.
    DRAWITEMSTRUCT button{ODT_BUTTON,
                          IDC_FAVORITE_CHECK,
                          0,
                          ODA_DRAWENTIRE,
                          0,
                          ::GetDlgItem(dialog, IDC_FAVORITE_CHECK),
                          canvas.dc(),
                          ROW_RECT,
                          0};
    EXPECT_EQ(
        callProcedure(dialog, WM_DRAWITEM, IDC_FAVORITE_CHECK, reinterpret_cast<LPARAM>(&button)),
        FALSE);
    const Canvas untouched(PREFILL);
    EXPECT_EQ(canvas.differences(untouched), 0);
}

TEST_F(SelectionDialogTest, ARowLongerThanAnyLanguageIsPaintedWithoutOverrun) {
    start();
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const std::wstring longText(5000, L'W');
    const int row = static_cast<int>(
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longText.c_str())));
    // The control appended the row after the 96 languages, so it is not sorting by itself: in name
    // order a text of capital W's would stand above "udf".
    ASSERT_EQ(row, 96);
    const Canvas painted(PREFILL);
    const Canvas expected(PREFILL);
    EXPECT_EQ(paintRow(dialog, static_cast<UINT>(row), 0, painted), TRUE);
    paintExpectedRow(expected, longText,
                     reinterpret_cast<HFONT>(::SendMessageW(combo, WM_GETFONT, 0, 0)), 0);
    EXPECT_EQ(painted.differences(expected), 0);
}

// The pens and brushes a metafile records being made, and the deletions of objects.
struct MadeObjects {
    // A slot is how a metafile's records refer to an object: the record that creates it names the
    // slot and the one that deletes it names the same.
    std::vector<DWORD> pensAndBrushes; // their slots in the metafile's object table
    std::vector<DWORD> deleted;
    std::vector<LOGPEN> pens;
};

// A function, not a lambda: the enumeration calls it CALLBACK (stdcall on x86).
int CALLBACK recordMadeObject(HDC, HANDLETABLE*, const ENHMETARECORD* record, int,
                              LPARAM madeAddress) {
    // The enumeration hands this address through unchanged from the caller, where the structure
    // lives for the whole call.
    auto& made = *reinterpret_cast<MadeObjects*>(madeAddress);
    if (record->iType == EMR_CREATEPEN) {
        // Every record begins with the same header, and its iType tells which larger structure it
        // really is, so the type must be checked before each cast.
        const auto& pen = *reinterpret_cast<const EMRCREATEPEN*>(record);
        made.pensAndBrushes.push_back(pen.ihPen);
        made.pens.push_back(pen.lopn);
    } else if (record->iType == EMR_CREATEBRUSHINDIRECT) {
        made.pensAndBrushes.push_back(
            reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(record)->ihBrush);
    } else if (record->iType == EMR_DELETEOBJECT) {
        // Records deletions of any object, fonts included, so this list may hold slots that
        // pensAndBrushes does not.
        made.deleted.push_back(reinterpret_cast<const EMRDELETEOBJECT*>(record)->ihObject);
    }
    // A nonzero result keeps the enumeration going; zero would stop it at this record.
    return 1;
}

TEST_F(SelectionDialogTest, PaintingDeletesEveryPenAndBrushItMakes) {
    // An enhanced metafile records each object made for it and each deletion of one, so
    // painting into one shows what the painter left behind.
    start("FavoriteIDs=3\r\n");
    const HWND dialog = open();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    // One row of each kind: the favourite, the separator and an ordinary language.
    for (const UINT row : {0u, 1u, 2u}) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        const HDC metafile = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        DRAWITEMSTRUCT item{
            ODT_COMBOBOX, IDC_LANG_COMBO, row, ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, combo,
            metafile,     ROW_RECT,       0};
        EXPECT_EQ(
            callProcedure(dialog, WM_DRAWITEM, IDC_LANG_COMBO, reinterpret_cast<LPARAM>(&item)),
            TRUE);
        // Closing the metafile's DC ends the recording and yields the handle that can be
        // enumerated; the DC can't be used after this.
        const HENHMETAFILE recorded = ::CloseEnhMetaFile(metafile);
        MadeObjects made;
        ::EnumEnhMetaFile(nullptr, recorded, recordMadeObject, &made, nullptr);
        ::DeleteEnhMetaFile(recorded);
        // Without any recorded object the loop below would have nothing to check and would pass.
        EXPECT_FALSE(made.pensAndBrushes.empty());
        for (const DWORD slot : made.pensAndBrushes) {
            EXPECT_NE(std::find(made.deleted.begin(), made.deleted.end(), slot), made.deleted.end())
                << "object " << slot << " was never deleted";
        }
        // The separator's line needs a single pen, and its colour is the grey that the pixel test
        // of the separator expects.
        if (row == 1) {
            ASSERT_EQ(made.pens.size(), 1u);
            EXPECT_EQ(made.pens[0].lopnStyle, static_cast<UINT>(PS_SOLID));
            EXPECT_EQ(made.pens[0].lopnWidth.x, 1);
            EXPECT_EQ(made.pens[0].lopnColor, RGB(160, 160, 160));
        }
    }
}

TEST_F(SelectionDialogTest, OnlyOneDialogIsOpenAtATime) {
    start();
    // The dialog is asked for twice more below, by the command and by the watcher. Activation is
    // given to the host's window in between, so finding the dialog active at the end shows that it
    // was raised, not merely left in front.
    const HWND first = open();
    ASSERT_NE(first, nullptr);
    ::SetActiveWindow(host.window());
    plugin->runCommand(0);
    host.currentExtension.clear();
    plugin->notify(NPPN_READY); // the watcher offers the extension-less buffer
    EXPECT_EQ(openDialogs(), std::vector<HWND>{first});
    EXPECT_EQ(::GetActiveWindow(), first) << "brought to the front";
    EXPECT_EQ(host.modelessDialogs, std::vector<HWND>{first});
}

TEST_F(SelectionDialogTest, ANewTabOfferedWhileTheDialogClosesGetsAFreshDialog) {
    start();
    host.currentExtension = L".txt";
    plugin->notify(NPPN_READY); // the first tab has an extension: nothing offered
    ASSERT_TRUE(openDialogs().empty());
    // Each way pairs how the dialog is closed with the message, sent while it closes, at which the
    // new tab arrives.
    struct Way {
        const char* name;
        int button;        // clicked, or 0 for the close box
        UINT offeredAfter; // the host message on which the new tab arrives
    };
    const Way ways[] = {
        {"Cancel, offered as the dialog withdraws", IDCANCEL, NPPM_MODELESSDIALOG},
        {"OK, offered as the language is set", IDOK, NPPM_SETCURRENTLANGTYPE},
        {"close box, offered as the dialog withdraws", 0, NPPM_MODELESSDIALOG},
    };
    // Raised by one before each offer, so every way brings a buffer id that was not used by an
    // earlier one.
    BufferId nextTab = standin::bufferIdForTarget(0x7000'0000'0001, 0xF000'0001);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const HWND dialog = open();
        ASSERT_NE(dialog, nullptr);
        bool offered = false;
        // Runs while the closing dialog is still waiting for the host's answer, so the plugin is
        // notified of the new tab from within its own call, with the old dialog not yet gone.
        host.afterMessage = [&](UINT message, WPARAM wParam, LPARAM) {
            // The same message both announces and withdraws a dialog, told apart by wParam. Only a
            // withdrawal marks a dialog that is closing, so an announcement must not set off the
            // offer.
            const bool announcement =
                message == NPPM_MODELESSDIALOG && wParam == MODELESS_DIALOG_ADD;
            if (offered || message != way.offeredAfter || announcement) {
                return;
            }
            // Set before the plugin is notified, because a dialog opened by that call may send the
            // host further messages and come back here, which would offer yet another tab.
            offered = true;
            host.currentBuffer = ++nextTab;
            host.currentExtension.clear();
            plugin->notify(NPPN_BUFFERACTIVATED, static_cast<UINT_PTR>(host.currentBuffer));
        };
        if (way.button != 0) {
            ::SendMessageW(::GetDlgItem(dialog, way.button), BM_CLICK, 0, 0);
        } else {
            ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        // A single open dialog is not enough, as that could still be the old one; it must also
        // have a different handle. The close box was only posted, so its work happens inside this
        // wait.
        EXPECT_TRUE(host.pumpUntil(
            [&] { return offered && openDialogs().size() == 1 && openDialogs()[0] != dialog; },
            2000))
            << "the new tab got no dialog";
        // The function refers to offered, a variable of this pass of the loop, and must not
        // outlive it. It also has to be gone before the fresh dialog is cancelled, whose
        // withdrawal would otherwise call it again.
        host.afterMessage = nullptr;
        const std::vector<HWND> fresh = openDialogs();
        ASSERT_EQ(fresh.size(), 1u);
        EXPECT_TRUE(::IsWindowVisible(fresh[0]));
        EXPECT_EQ(host.modelessDialogs, fresh) << "announced to the host";
        ::SendMessageW(::GetDlgItem(fresh[0], IDCANCEL), BM_CLICK, 0, 0);
        EXPECT_TRUE(openDialogs().empty());
    }
}

TEST_F(SelectionDialogTest, WithdrawsFromTheHostWhenTheHostWindowGoes) {
    start();
    const HWND dialog = open();
    ASSERT_EQ(host.modelessDialogs, std::vector<HWND>{dialog});
    ::DestroyWindow(host.window());
    // Destroying a window destroys the windows it owns first, so the dialog goes while the host's
    // window can still take its withdrawal. No button or close command is involved here.
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(host.modelessDialogs.empty());
}

} // namespace
} // namespace glyphora
