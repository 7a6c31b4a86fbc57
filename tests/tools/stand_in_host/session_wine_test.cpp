// @file A whole session in the stand-in host with the shipped DLL, typed at the keyboard: a new
// tab, the dialog that pops up, a favourite pinned, a language chosen, OK, the host closed.
#include "stand_in_host/host_app.h"
#include "stand_in_host/host_script.h"
#include "support/combo_rows.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphora::standin {
namespace {

using glyphora::testing::findThreadWindow;
using glyphora::testing::readFileBytes;
using glyphora::testing::ScratchDir;
using glyphora::testing::writeFileBytes;
using Rows = std::vector<std::wstring>;

const std::wstring STAR = L"\u2605 ";
const std::wstring SEPARATOR = std::wstring(12, L'\u2500');
constexpr BufferId NEW_TAB = 0x1'0000'0002; // after notes.txt, the first buffer
constexpr std::int32_t BAANC = 60;
// The three lines of the format, the favourites in ascending id order rather than pin order.
const std::string FILE_AFTER_OK = "MaxFavorites=3\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=60,3,22\r\n";

Rows rowsOf(HWND combo) {
    Rows rows;
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        rows.push_back(testing::comboRowText(combo, row));
    }
    return rows;
}

Rows firstRows(HWND combo, std::size_t count) {
    Rows rows = rowsOf(combo);
    rows.resize(std::min(count, rows.size()));
    return rows;
}

class SessionTest : public ::testing::Test {
  protected:
    ScratchDir config{L"glyphora-session"};
    std::unique_ptr<HostApp> host;

    // Plays script lines through the host's own loop until they have run and `done` holds.
    bool play(const wchar_t* lines, const std::function<bool()>& done) {
        const Script script = parseScript(lines);
        EXPECT_EQ(script.error, L"");
        host->playScript(script.steps);
        return host->runUntil([&] { return host->scriptFinished() && done(); });
    }

    HWND selectionDialog() const { return findThreadWindow(L"#32770", L"Select Language"); }
    std::optional<std::string> settingsFile() const {
        return readFileBytes(config.file(L"Glyphora.ini"));
    }
};

TEST_F(SessionTest, PinChooseConfirmAndQuitLeaveTheLanguageAndTheFile) {
    ASSERT_TRUE(writeFileBytes(config.file(L"Glyphora.ini"),
                               "MaxFavorites=3\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57\r\n"));
    host = std::make_unique<HostApp>(HostOptions{config.path(), L"", {L"notes.txt"}, ""});
    ASSERT_TRUE(host->start());
    EXPECT_EQ(selectionDialog(), nullptr) << "notes.txt has an extension";

    // A new tab: the dialog pops up by itself, the stored favourites on top in the file's order
    // (the first id listed is the newest), the first one selected.
    ASSERT_TRUE(play(L"keys ctrl+n", [&] { return selectionDialog() != nullptr; }));
    const HWND dialog = selectionDialog();
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const HWND favorite = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
    EXPECT_EQ(host->tabs().current, 1u);
    EXPECT_EQ(firstRows(combo, 4),
              (Rows{STAR + L"C++", STAR + L"Python", STAR + L"json", SEPARATOR}));
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(favorite, BM_GETCHECK, 0, 0), BST_CHECKED);

    // Typing a letter in the list picks the first language it starts with: BaanC, below the
    // separator, comes before C++ among the names.
    const auto selectedText = [&] {
        const LRESULT row = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        const Rows rows = rowsOf(combo);
        return row >= 0 && static_cast<std::size_t>(row) < rows.size()
                   ? rows[static_cast<std::size_t>(row)]
                   : L"";
    };
    ASSERT_TRUE(play(L"keys b", [&] { return selectedText() == L"BaanC"; })) << selectedText();
    EXPECT_EQ(::SendMessageW(favorite, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Tab to Favorite and tick it: the list is full, so json, pinned longest ago, makes room.
    ASSERT_TRUE(play(L"keys tab space", [&] { return selectedText() == STAR + L"BaanC"; }))
        << selectedText();
    const Rows rows = rowsOf(combo);
    EXPECT_EQ(firstRows(combo, 4),
              (Rows{STAR + L"BaanC", STAR + L"C++", STAR + L"Python", SEPARATOR}));
    EXPECT_NE(std::find(rows.begin(), rows.end(), L"json"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), STAR + L"json"), rows.end());
    EXPECT_EQ(::SendMessageW(favorite, BM_GETCHECK, 0, 0), BST_CHECKED);

    // Enter is OK: the new tab becomes BaanC and the settings are written at once.
    const std::size_t logBeforeOk = host->log().size();
    ASSERT_TRUE(play(L"keys enter", [&] { return !::IsWindow(dialog); }));
    EXPECT_EQ(host->statusText(0), L"BaanC");
    EXPECT_EQ(host->tabs().open[1].id, NEW_TAB);
    EXPECT_EQ(host->tabs().open[1].langId, BAANC);
    EXPECT_EQ(host->tabs().open[0].langId, 0) << "notes.txt is left as it was";
    const std::vector<std::wstring> okLog(
        host->log().begin() + static_cast<std::ptrdiff_t>(logBeforeOk), host->log().end());
    EXPECT_NE(std::find(okLog.begin(), okLog.end(), L"NPPM_SETCURRENTLANGTYPE 0x100000002 60"),
              okLog.end());
    EXPECT_EQ(settingsFile(), FILE_AFTER_OK);

    // Quitting: the host says it is shutting down, its loop ends, and nothing more is written.
    host->playScript(parseScript(L"exit").steps);
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(host->log().back(), L"NPPN_BEFORESHUTDOWN");
    EXPECT_EQ(settingsFile(), FILE_AFTER_OK);
}

} // namespace
} // namespace glyphora::standin
