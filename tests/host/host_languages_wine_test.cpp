// @file The shipped DLL against hosts that name their languages differently: the rows each
// gets, applying a user-defined language by its menu command, and favourites of both kinds
// in the settings file.
#include "core/host_catalogue.h"
#include "support/combo_rows.h"
#include "support/dialog_actions.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using standin::EditorRelease;

// Drives the loaded plug-in against a host whose language list each test shapes. A test sets up
// that host, loads the plug-in with start(), perhaps with settings text, and opens the selection
// dialog by its menu command. It then works the dialog through window messages and compares the
// rows, the commands the host recorded and the bytes of the settings file. The host object
// outlives each plug-in loaded over it, so tests that loop over cases set again what an earlier
// case changed.
const std::wstring STAR = L"\u2605 ";
// The order matters: the first name gets menu command 46181 and the second 46182. In the sorted
// list they swap, because the space after "preinstalled" in the dark mode name sorts before the
// closing bracket of the other.
const std::vector<std::wstring> MARKDOWNS = {L"Markdown (preinstalled)",
                                             L"Markdown (preinstalled dark mode)"};

using Row = testing::ComboRow;

// Matches the whole text, so a pinned row is found only with STAR in front of its name. The result
// points into rows and is valid only as long as that vector; null means no such row.
const Row* findRow(const std::vector<Row>& rows, const std::wstring& text) {
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.text == text; });
    return found == rows.end() ? nullptr : &*found;
}

// The selection dialog is modeless: runCommand returns while it is still open, so open() can look
// the window up on this thread and the tests can go on working with it.
class HostLanguagesTest : public testing::PluginOverHost {
  protected:
    HostLanguagesTest() : PluginOverHost(L"glyphora-host-languages") {}
    HWND open() {
        plugin->runCommand(SELECT_LANGUAGE_COMMAND);
        return testing::findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
    }
    static HWND combo(HWND dialog) { return ::GetDlgItem(dialog, IDC_LANG_COMBO); }
    // Needs the row's index, not just the row, to choose it in the combo box. The text must be
    // exact, so a plain name finds a language only while it is not pinned. A missing row fails the
    // test but returns only from this helper; the caller carries on.
    static void pick(HWND dialog, const std::wstring& text) {
        const std::vector<Row> rows = testing::comboRows(combo(dialog));
        const auto found =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.text == text; });
        ASSERT_NE(found, rows.end()) << "no row " << std::string(text.begin(), text.end());
        testing::chooseRow(dialog, IDC_LANG_COMBO, found - rows.begin());
    }

    // Some tests end with the dialog open, and a failed ASSERT can leave one too. The dialogs go
    // first because the code that serves them is in the module that plugin.reset() unloads.
    void TearDown() override {
        for (const HWND dialog : testing::threadWindows(DIALOG_CLASS, SELECT_LANGUAGE_TITLE)) {
            ::DestroyWindow(dialog);
        }
        plugin.reset();
    }
};

TEST_F(HostLanguagesTest, EachHostGetsItsOwnLanguagesAndNoEndMarker) {
    const struct {
        const char* host;
        EditorRelease release;
        std::vector<std::wstring> userLanguages;
        // Counts both kinds of language. The current host has 96 built-in rows and the two
        // Markdowns, 98 in all; the one before has 95 and 2, so 97; the silent one has 96 from the
        // table and no user-defined rows.
        std::size_t rowCount;
        std::wstring lastBuiltIn; // the row of id 95, or empty when there is none
        bool listsEndMarker;
    } cases[] = {
        {"8.9.7", EditorRelease::Current, MARKDOWNS, 98, L"EscapeSequence (ANSI)", false},
        {"before 8.9.7", EditorRelease::BeforeEscapeSequence, MARKDOWNS, 97, L"", false},
        {"silent: the fixed table", EditorRelease::Silent, MARKDOWNS, 96, L"External", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        host.release = c.release;
        host.setUserLanguages(c.userLanguages);
        start();
        const HWND dialog = open();
        ASSERT_NE(dialog, nullptr);
        const std::vector<Row> rows = testing::comboRows(combo(dialog));
        EXPECT_EQ(rows.size(), c.rowCount);
        const auto at95 =
            std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.data == 95; });
        EXPECT_EQ(at95 == rows.end() ? L"" : at95->text, c.lastBuiltIn);
        EXPECT_EQ(findRow(rows, L"External") != nullptr, c.listsEndMarker);
        EXPECT_EQ(findRow(rows, L"udf")->data, USER_LANGUAGE_ID);
        for (const std::wstring& name : c.userLanguages) {
            // The silent host is given the same two names, yet no row may appear for them.
            EXPECT_EQ(findRow(rows, name) != nullptr, c.release != EditorRelease::Silent);
        }
        // One name order for both kinds: user-defined rows are not gathered at the end.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Strictly less, so two rows with the same text fail as well. The comparison is by
            // code unit, which puts the lower-case "udf" after names that start with a capital.
            EXPECT_LT(rows[i - 1].text, rows[i].text);
        }
        testing::clickButton(dialog, IDCANCEL);
        plugin.reset();
    }
}

// User-defined languages are numbered from 46181 in menu order. "Mine" is second when the dialog
// opens, so 46182; with "Added" in front it becomes third, 46183. A command remembered from when
// the list was built would apply the wrong language.
TEST_F(HostLanguagesTest, OkAppliesAUserLanguageByTheCommandThatCarriesItsNameNow) {
    const struct {
        const char* when;
        std::vector<std::wstring> atOk; // the Language menu when OK is pressed
        std::vector<LPARAM> commands;
    } cases[] = {
        {"unchanged", {L"Markdown (preinstalled)", L"Mine"}, {46182}},
        {"one added before it", {L"Added", L"Markdown (preinstalled)", L"Mine"}, {46183}},
        {"deleted meanwhile", {L"Markdown (preinstalled)"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        host.setUserLanguages({L"Markdown (preinstalled)", L"Mine"});
        // The host's records would otherwise add up over the cases. The settings file goes too:
        // with "Mine" still pinned from the case before, its row would carry the star and pick()
        // would not find it.
        host.menuCommands.clear();
        host.languageRequests.clear();
        host.currentUserLanguageName.clear();
        ::DeleteFileW(iniPath().c_str());
        start();
        const HWND dialog = open();
        ASSERT_NE(dialog, nullptr);
        pick(dialog, L"Mine");
        testing::clickButton(dialog, IDC_FAVORITE_CHECK);
        // Changes the menu while the dialog is open, between the choice and OK.
        host.setUserLanguages(c.atOk);
        testing::clickButton(dialog, IDOK);
        EXPECT_EQ(host.menuCommands, c.commands);
        EXPECT_TRUE(host.languageRequests.empty()) << "not a built-in language";
        // The name starts empty and is set by the host when it carries out the command, so it
        // stays empty when the language was deleted.
        EXPECT_EQ(host.currentUserLanguageName, c.commands.empty() ? L"" : L"Mine");
        // Saved either way, with the pin.
        EXPECT_EQ(testing::readFileBytes(iniPath()),
                  "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n"
                  "FavoriteUserLanguages=0:Mine\r\n");
        plugin.reset();
    }
}

TEST_F(HostLanguagesTest, LanguagesRemovedFromTheMenuLeaveGapsThatTheListStepsOver) {
    const std::vector<std::wstring> five = {L"U1", L"U2", L"U3", L"U4", L"U5"};
    const struct {
        const char* gap;
        // Menu commands, not positions: U1 to U5 are 46181 to 46185. Removing one leaves the
        // numbers of the others as they are.
        std::vector<UINT> removed;
        std::vector<std::wstring> listed;
    } cases[] = {
        {"at the start", {46181}, {L"U2", L"U3", L"U4", L"U5"}},
        {"in the middle", {46182, 46184}, {L"U1", L"U3", L"U5"}},
        {"at the end", {46185}, {L"U1", L"U2", L"U3", L"U4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        host.setUserLanguages(five);
        for (const UINT command : c.removed) {
            host.removeUserLanguage(command);
        }
        // Past the host's thirty: one of its own commands, never a language.
        host.addLanguageMenuItem(46211, L"Decoy");
        host.menuCommands.clear();
        ::DeleteFileW(iniPath().c_str());
        start();
        const HWND dialog = open();
        ASSERT_NE(dialog, nullptr);
        std::vector<std::wstring> listed;
        for (const Row& row : testing::comboRows(combo(dialog))) {
            // Rows of user-defined languages carry data of -1000 or less. Built-in ids and the
            // separator's -10 lie above that.
            if (row.data <= -1000) {
                listed.push_back(row.text);
            }
        }
        EXPECT_EQ(listed, c.listed);
        // In the first two cases the last name lies behind a gap, so a command worked out from its
        // place among the listed rows would be wrong: U5 is third in the list but has command
        // 46185.
        pick(dialog, c.listed.back());
        testing::clickButton(dialog, IDOK);
        ASSERT_EQ(host.menuCommands.size(), 1u);
        EXPECT_EQ(host.currentUserLanguageName, c.listed.back()) << "applied past the gaps";
        plugin.reset();
    }
}

// With one language left, a search that stopped after as many commands as the host counts would
// look at 46181 alone and drop the favourite at 46182.
TEST_F(HostLanguagesTest, AFavouriteAfterARemovedLanguageStaysPinnedAndInTheFile) {
    host.setUserLanguages(MARKDOWNS);
    const std::string both = "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n"
                             "FavoriteUserLanguages=0:Markdown (preinstalled dark mode),"
                             "1:Markdown (preinstalled)\r\n";
    start(both);
    // Removed in the editor's language dialog: 46182 is left, and the count is 1.
    host.removeUserLanguage(46181);
    const HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    const std::vector<Row> rows = testing::comboRows(combo(dialog));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, STAR + L"Markdown (preinstalled dark mode)");
    // The separator follows directly, so the removed language has left no favourite row behind.
    EXPECT_EQ(rows[1].data, -10);
    testing::clickButton(dialog, IDOK);
    // Nothing was picked: OK applies the favourite on top, under the number it had before the
    // removal.
    EXPECT_EQ(host.menuCommands, std::vector<LPARAM>{46182});
    EXPECT_EQ(testing::readFileBytes(iniPath()),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n"
              "FavoriteUserLanguages=0:Markdown (preinstalled dark mode)\r\n");
}

TEST_F(HostLanguagesTest, ALanguageNameLongerThanItsBufferIsNeverWrittenPastIt) {
    // The host copies the whole name, with no bound. Its answers for id 15 are "udf - " and
    // the name below: 4,000 units or 10,000 in all.
    const struct {
        // "udf - " is 6 units, so 3,994 more make 4,000 and 9,994 make 10,000.
        const char* how;
        std::wstring first;  // answered to the question for the length
        std::wstring second; // copied at the question with the buffer
        bool listed;         // whether the id's row is there
    } cases[] = {
        // Long enough the first time that the module's buffer is on the heap.
        {"grows between the questions", L"Markdown (preinstalled)", std::wstring(3994, L'x'), true},
        {"too long at both", std::wstring(9994, L'x'), std::wstring(9994, L'x'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        host.currentUserLanguageName = c.first;
        // Runs once the host has answered. Only the question without a buffer swaps the name, so
        // the length given is that of the first name while the copy that follows is of the second.
        host.afterMessage = [this, &c](UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == NPPM_GETLANGUAGENAME && wParam == USER_LANGUAGE_ID && lParam == 0) {
                host.currentUserLanguageName = c.second;
            }
        };
        start();
        const HWND dialog = open();
        // The hook refers to this case's c, so it must not outlive the loop's turn.
        host.afterMessage = nullptr;
        ASSERT_NE(dialog, nullptr);
        // The extra 16 places leave room for heaps created between the two calls; the resize then
        // cuts the list to the handles returned.
        std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr) + 16u);
        heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
        ASSERT_FALSE(heaps.empty());
        for (const HANDLE heap : heaps) {
            // With no block named, HeapValidate checks the whole heap, so damage next to a buffer
            // already freed can still show.
            EXPECT_TRUE(::HeapValidate(heap, 0, nullptr)) << "a heap was written past a block";
        }
        const Row* const row = findRow(testing::comboRows(combo(dialog)), L"udf");
        EXPECT_EQ(row != nullptr, c.listed);
        if (row != nullptr) {
            EXPECT_EQ(row->data, USER_LANGUAGE_ID);
        }
        ::DestroyWindow(dialog);
        plugin.reset();
    }
}

// The newest pin goes on top. Four pins with a maximum of 3 push out the first, C++, although the
// favourites left are of both kinds. In the file the number before a user-defined name is its
// place in the joint order: Rust 0, Python 1, Markdown 2.
TEST_F(HostLanguagesTest, FavouritesOfBothKindsShareOneOrderAndOneMaximum) {
    host.setUserLanguages(MARKDOWNS);
    start("MaxFavorites=3\r\n");
    std::vector<Row> rows;
    {
        const HWND dialog = open();
        for (const wchar_t* name : {L"C++", L"Markdown (preinstalled)", L"Python", L"Rust"}) {
            pick(dialog, name);
            testing::clickButton(dialog, IDC_FAVORITE_CHECK);
        }
        rows = testing::comboRows(combo(dialog));
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0].text, STAR + L"Rust");
        EXPECT_EQ(rows[1].text, STAR + L"Python");
        EXPECT_EQ(rows[2].text, STAR + L"Markdown (preinstalled)");
        EXPECT_NE(findRow(rows, L"C++"), nullptr) << "pinned longest ago, so evicted";
        testing::clickButton(dialog, IDOK);
        EXPECT_EQ(testing::readFileBytes(iniPath()),
                  "MaxFavorites=3\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=81,22\r\n"
                  "FavoriteUserLanguages=2:Markdown (preinstalled)\r\n");
    }

    // A restart keeps the order.
    plugin.reset();
    start();
    const HWND dialog = open();
    rows = testing::comboRows(combo(dialog));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, STAR + L"Rust");
    EXPECT_EQ(rows[1].text, STAR + L"Python");
    EXPECT_EQ(rows[2].text, STAR + L"Markdown (preinstalled)");
}

TEST_F(HostLanguagesTest, SettingsApplyBeforeTheListWasBuiltKeepsFavouritesNotYetSeen) {
    const std::string stored = "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=120,3\r\n"
                               "FavoriteUserLanguages=1:Markdown (preinstalled)\r\n";
    host.setUserLanguages(MARKDOWNS);
    start(stored);
    // The settings dialog runs its own loop inside runCommand, so the click has to come from the
    // callback.
    testing::driveModal([&] { plugin->runCommand(SETTINGS_COMMAND); }, SETTINGS_TITLE,
                        [](HWND settings) { testing::clickButton(settings, IDC_SETTINGS_APPLY); });
    EXPECT_EQ(testing::readFileBytes(iniPath()), stored);

    // This host has no id 120: once the list is built it is gone, the others stay.
    testing::clickButton(open(), IDOK);
    // The stored order was 120, Markdown, C++, with Markdown at place 1. Without 120 it moves up
    // to 0.
    EXPECT_EQ(testing::readFileBytes(iniPath()),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3\r\n"
              "FavoriteUserLanguages=0:Markdown (preinstalled)\r\n");
}

TEST_F(HostLanguagesTest, AFileReadWhileTheListIsOpenShowsOnlyLanguagesTheHostHas) {
    host.setUserLanguages(MARKDOWNS);
    // A folder in the file's place: unreadable at start-up, read again when Settings opens.
    ASSERT_TRUE(::CreateDirectoryW(iniPath().c_str(), nullptr));
    start();
    const HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(::RemoveDirectoryW(iniPath().c_str()));
    ASSERT_TRUE(testing::writeFileBytes(
        iniPath(), "FavoriteIDs=120,3\r\nFavoriteUserLanguages=2:Markdown (preinstalled)\r\n"));
    // Cancelled, so the changed rows below come from reading the file and not from saving
    // settings.
    testing::driveModal([&] { plugin->runCommand(SETTINGS_COMMAND); }, SETTINGS_TITLE,
                        [](HWND settings) { testing::clickButton(settings, IDC_SETTINGS_CANCEL); });

    // 120 is no language of this host: no row without a name.
    const std::vector<Row> rows = testing::comboRows(combo(dialog));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, STAR + L"C++");
    EXPECT_EQ(rows[1].text, STAR + L"Markdown (preinstalled)");
    EXPECT_EQ(rows[2].data, -10);
    EXPECT_EQ(findRow(rows, STAR), nullptr);
    // The 98 rows of the current host with both Markdowns, plus the separator: pinning moves a row
    // to the top and does not copy it.
    EXPECT_EQ(rows.size(), 99u);
}

} // namespace
} // namespace glyphora
