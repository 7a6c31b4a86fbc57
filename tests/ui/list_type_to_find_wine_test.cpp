// @file Type-to-find in the selection dialog's list under Wine, closed and dropped, on a clock of
// the test's own; the list's other keys keep their meaning.
#include "core/catalogue.h"
#include "host/plugin_state.h"
#include "host/settings_file.h"
#include "support/combo_rows.h"
#include "support/key_input.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/list_type_to_find.h"
#include "ui/selection_dialog.h"
#include "ui/test_seams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using testing::ScratchDir;
using testing::StandInHost;

// Marks a favourite's row: the expected row text of a pinned language is this prefix followed by
// its name, and a language that is not pinned has its bare name.
const std::wstring STAR = L"\u2605 ";

// Milliseconds on the clock the key search reads. It is global because readFakeKeyTime is a plain
// function without state of its own; type() and pressKeys() move it forward before posting each
// key, so no test has to wait out a real pause.
std::uint32_t fakeKeyTime = 0;
std::uint32_t readFakeKeyTime() {
    return fakeKeyTime;
}

// One typed character and how far the clock moves before it arrives. The default of 100 ms keeps a
// key in the running search, while the 1001 ms used in one case below starts a new one.
struct Key {
    wchar_t character;
    std::uint32_t afterMs = 100;
};

// Leaves each key its default delay, so "py" becomes p after 100 ms and y after another 100 ms,
// both part of one search.
std::vector<Key> quickly(const std::wstring& typed) {
    std::vector<Key> keys;
    for (const wchar_t character : typed) {
        keys.push_back({character});
    }
    return keys;
}

// Drives the dialog in this process through the global plugin state instead of a loaded DLL. A
// test calls open() once per case and destroys the dialog before the next, since dialog, combo and
// check hold the handles of the latest one.
class ListTypeToFindTest : public ::testing::Test {
  public: // the case tables below read the dialog's controls
    StandInHost host;
    ScratchDir dir{L"glyphora-type-to-find"};
    HWND dialog = nullptr;
    HWND combo = nullptr;
    HWND check = nullptr;

    // Starts from a fresh PluginState, because the global one outlives each test. The settings
    // directory is the scratch directory, where open() puts its Glyphora.ini, and the clock goes
    // back to the same start for each test.
    void SetUp() override {
        host.configDir = dir.path();
        plugin = PluginState{};
        plugin.moduleInstance = ::GetModuleHandleW(nullptr);
        plugin.nppData = host.nppData();
        fakeKeyTime = 70'000;
        setKeyTimeSource(readFakeKeyTime);
    }

    // Also destroys a dialog left open by an assertion that ended the test early, then takes the
    // fake clock out again so that it does not stay installed after the test.
    void TearDown() override {
        for (const HWND open : testing::threadWindows(DIALOG_CLASS, SELECT_LANGUAGE_TITLE)) {
            ::DestroyWindow(open);
        }
        setKeyTimeSource(nullptr);
    }

    // Python and C++ pinned (C++ newest) when asked, then the dialog opened.
    void open(bool withFavourites) {
        if (withFavourites) {
            ASSERT_TRUE(testing::writeFileBytes(dir.file(L"Glyphora.ini"), "FavoriteIDs=3,22\r\n"));
        }
        // The settings are loaded after the file is written and before the dialog is shown, so
        // that the favourites are known when its rows are filled.
        loadSettings();
        showSelectionDialog();
        dialog = testing::findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
        ASSERT_NE(dialog, nullptr);
        combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
        check = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
        ASSERT_EQ(::GetFocus(), combo);
    }

    // The dropped list is a window of its own, apart from the combo box. Windows needs cbSize set
    // to fill the structure; if the call fails, the zeroed info gives a null handle, which the
    // caller asserts against.
    HWND droppedList() const {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ::GetComboBoxInfo(combo, &info);
        return info.hwndList;
    }

    // Each key at its time, through the host's loop as the editor runs it.
    void type(const std::vector<Key>& keys, HWND target) {
        // The clock moves first, and the queue is pumped after each key, so each one is handled at
        // its own time. Posting them all before pumping would show every key the last time and
        // hide the pauses.
        for (const Key& key : keys) {
            fakeKeyTime += key.afterMs;
            testing::postCharacter(target, key.character);
            host.pumpPending(20);
        }
    }

    std::wstring selectedText() const {
        return testing::comboRowText(combo, ::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    }
    bool ticked() const { return ::SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool dropped() const { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }
};

TEST_F(ListTypeToFindTest, TypedKeysSelectTheRowTheirSearchFinds) {
    // DroppedCombo opens the list but still sends the characters to the combo box; DroppedList
    // sends them to the list's own window.
    enum class Where { Closed, DroppedCombo, DroppedList };
    struct Case {
        const char* what;
        bool withFavourites;
        Where where;
        std::vector<Key> keys;
        std::wstring selected;
        bool favoriteTicked;
    };
    // In the pause case y comes 1001 ms after p, so it is searched for alone and finds YAML;
    // within the pause the same keys would find Python. With "pyq" the q matches nothing and the
    // row found by "py" stays.
    const Case cases[] = {
        {"py finds Python, not the row of the last letter", false, Where::Closed, quickly(L"py"),
         L"Python", false},
        {"in capitals too", false, Where::Closed, quickly(L"PY"), L"Python", false},
        {"a pause starts a new search",
         false,
         Where::Closed,
         {{L'p'}, {L'y', 1001}},
         L"YAML",
         false},
        {"the same letter again goes on to the next", false, Where::Closed, quickly(L"pp"),
         L"Pascal", false},
        {"no match leaves the selection", false, Where::Closed, quickly(L"pyq"), L"Python", false},
        {"a favourite is found without its star and the box follows", true, Where::Closed,
         quickly(L"py"), STAR + L"Python", true},
        {"leaving a favourite clears the box", true, Where::Closed, quickly(L"ba"), L"BaanC",
         false},
        {"in the dropped list", false, Where::DroppedCombo, quickly(L"py"), L"Python", false},
        {"a favourite in the dropped list", true, Where::DroppedCombo, quickly(L"py"),
         STAR + L"Python", true},
        {"typed at the dropped list's own window", false, Where::DroppedList, quickly(L"rus"),
         L"Rust", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are in memory once the dialog is open, so the file can go at once;
        // otherwise a later case without favourites would still load these.
        open(c.withFavourites);
        ::DeleteFileW(dir.file(L"Glyphora.ini").c_str());
        HWND target = combo;
        if (c.where != Where::Closed) {
            ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
            ASSERT_TRUE(dropped());
            if (c.where == Where::DroppedList) {
                target = droppedList();
                ASSERT_NE(target, nullptr);
            }
        }
        type(c.keys, target);
        EXPECT_EQ(selectedText(), c.selected);
        EXPECT_EQ(ticked(), c.favoriteTicked);
        EXPECT_EQ(dropped(), c.where != Where::Closed) << "typing neither drops nor closes";
        if (c.where != Where::Closed) {
            // Enter in the dropped list takes the row found, closing the list only.
            testing::postKeyPress(combo, VK_RETURN);
            host.pumpPending(20);
            // The dialog itself has to survive this Enter, as the selected row is read from its
            // combo box once more afterwards.
            EXPECT_FALSE(dropped());
            EXPECT_EQ(selectedText(), c.selected);
        }
        ::DestroyWindow(dialog);
        plugin.catalogue.clear();
    }
}

// Key presses as the keyboard queues them, which the host's loop translates into characters.
void pressKeys(ListTypeToFindTest& test, const std::wstring& typed) {
    // Unlike type(), this posts virtual keys. A letter's key code is its capital's character code,
    // so b gives 1 + 65 = 66, and a digit's is its own character code. Other characters do not map
    // this way: a full stop would become VK_DELETE.
    for (const wchar_t character : typed) {
        fakeKeyTime += 100;
        const UINT virtualKey = character >= L'a' && character <= L'z'
                                    ? static_cast<UINT>(character - L'a' + 'A')
                                    : static_cast<UINT>(character);
        testing::postKeyPress(test.combo, virtualKey);
        test.host.pumpPending(20);
    }
}

// The typed text need not begin the row's text: "bash" selects Shell, and "script" matches inside
// JavaScript. A further letter can also move the selection, as "js" gives JavaScript but "jso"
// gives json.
TEST_F(ListTypeToFindTest, KeyPressesFindTheNamesPeopleType) {
    const struct {
        const wchar_t* typed;
        const wchar_t* selected;
    } cases[] = {
        {L"bash", L"Shell"},
        {L"js", L"JavaScript"},
        {L"jso", L"json"},
        {L"ps1", L"PowerShell"},
        {L"script", L"JavaScript"},
        {L"scriptscript", L"TypeScript"}, // the same letters again step on
        {L"py", L"Python"},
    };
    for (const bool drop : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(std::wstring(c.typed)) +
                         (drop ? " dropped" : " closed"));
            open(false);
            if (drop) {
                ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
                ASSERT_TRUE(dropped());
            }
            pressKeys(*this, c.typed);
            EXPECT_EQ(selectedText(), c.selected);
            EXPECT_EQ(dropped(), drop);
            ::DestroyWindow(dialog);
            plugin.catalogue.clear();
        }
    }
}

TEST_F(ListTypeToFindTest, ArrowKeysStepOverTheSeparatorBothWays) {
    // C++ and Python pinned: row 2 is the separator, row 3 ASN.1, the first language below it.
    const struct {
        UINT key;
        std::wstring selected;
        bool favoriteTicked;
    } steps[] = {
        {VK_DOWN, STAR + L"Python", true},
        {VK_DOWN, L"ASN.1", false},
        {VK_UP, STAR + L"Python", true},
        {VK_UP, STAR + L"C++", true},
    };
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropped" : "closed");
        open(true);
        ::DeleteFileW(dir.file(L"Glyphora.ini").c_str());
        if (drop) {
            ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
            ASSERT_TRUE(dropped());
        }
        // The steps build on one another in one dialog: from row 0 the selection goes to 1, 3, 1
        // and back to 0, so their order matters.
        for (const auto& step : steps) {
            testing::postKeyPress(combo, step.key);
            host.pumpPending(20);
            EXPECT_EQ(selectedText(), step.selected);
            EXPECT_EQ(ticked(), step.favoriteTicked);
        }
        EXPECT_EQ(dropped(), drop);
        ::DestroyWindow(dialog);
        plugin.catalogue.clear();
    }
}

// Builds the message a key makes while Alt is held: repeat count 1 in the low bits, the scan code
// from bit 16 and the Alt flag in bit 29. The release also sets bits 30 and 31, for a key that was
// down and is now going up.
void postAltKeyPress(HWND window, UINT virtualKey) {
    const LPARAM context =
        1 | static_cast<LPARAM>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16 |
        static_cast<LPARAM>(1) << 29;
    ::PostMessageW(window, WM_SYSKEYDOWN, virtualKey, context);
    ::PostMessageW(window, WM_SYSKEYUP, virtualKey, context | static_cast<LPARAM>(3) << 30);
}

TEST_F(ListTypeToFindTest, TheListsOtherKeysKeepTheirMeaningAfterTyping) {
    struct Case {
        const char* what;
        std::function<void(HWND combo)> press;
        // Polled until it holds, so it must only read state. It gets the row Python had before the
        // key, from which the neighbouring rows are reckoned.
        std::function<bool(ListTypeToFindTest&, LRESULT pythonRow)> holds;
    };
    const auto selected = [](ListTypeToFindTest& t) {
        return ::SendMessageW(t.combo, CB_GETCURSEL, 0, 0);
    };
    // End expects row 95, the last of 96 rows without favourites, so a change in the number of
    // languages listed changes this figure. The Page keys ask just for a move of more than one
    // row, whatever the page size.
    const Case cases[] = {
        {"Down", [](HWND c) { testing::postKeyPress(c, VK_DOWN); },
         [&](ListTypeToFindTest& t, LRESULT python) { return selected(t) == python + 1; }},
        {"Up", [](HWND c) { testing::postKeyPress(c, VK_UP); },
         [&](ListTypeToFindTest& t, LRESULT python) { return selected(t) == python - 1; }},
        {"Home", [](HWND c) { testing::postKeyPress(c, VK_HOME); },
         [&](ListTypeToFindTest& t, LRESULT) { return selected(t) == 0; }},
        {"End", [](HWND c) { testing::postKeyPress(c, VK_END); },
         [&](ListTypeToFindTest& t, LRESULT) { return selected(t) == 95; }},
        {"Page Down", [](HWND c) { testing::postKeyPress(c, VK_NEXT); },
         [&](ListTypeToFindTest& t, LRESULT python) { return selected(t) > python + 1; }},
        {"Page Up", [](HWND c) { testing::postKeyPress(c, VK_PRIOR); },
         [&](ListTypeToFindTest& t, LRESULT python) { return selected(t) < python - 1; }},
        {"F4 drops the list", [](HWND c) { testing::postKeyPress(c, VK_F4); },
         [](ListTypeToFindTest& t, LRESULT) { return t.dropped(); }},
        {"Alt+Down drops the list", [](HWND c) { postAltKeyPress(c, VK_DOWN); },
         [](ListTypeToFindTest& t, LRESULT) { return t.dropped(); }},
        {"Tab moves on to the Favorite box", [](HWND c) { testing::postKeyPress(c, VK_TAB); },
         [](ListTypeToFindTest& t, LRESULT) { return ::GetFocus() == t.check; }},
        {"Enter applies the language found", [](HWND c) { testing::postKeyPress(c, VK_RETURN); },
         [](ListTypeToFindTest& t, LRESULT) {
             return !::IsWindow(t.dialog) && t.host.languageRequests.size() == 1 &&
                    t.host.languageRequests[0].langId == 22;
         }},
        {"Escape cancels", [](HWND c) { testing::postKeyPress(c, VK_ESCAPE); },
         [](ListTypeToFindTest& t, LRESULT) {
             return !::IsWindow(t.dialog) && t.host.languageRequests.empty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The Enter case counts exactly one request and the Escape case none, so requests from
        // earlier cases must not remain.
        host.languageRequests.clear();
        open(false);
        type(quickly(L"py"), combo);
        // Read before the key is pressed, because the key may move the selection or destroy the
        // combo box.
        const LRESULT python = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        ASSERT_EQ(selectedText(), L"Python");
        c.press(combo);
        EXPECT_TRUE(host.pumpUntil([&] { return c.holds(*this, python); }))
            << "saw: dialog open " << (::IsWindow(dialog) != FALSE) << ", selected "
            << ::testing::PrintToString(selectedText()) << ", dropped " << dropped()
            << ", language requests " << host.languageRequests.size();
        // Enter and Escape have already ended the dialog by now; the other keys leave it open.
        if (::IsWindow(dialog)) {
            ::DestroyWindow(dialog);
        }
    }
}

} // namespace
} // namespace glyphora
