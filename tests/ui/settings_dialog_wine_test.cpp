// @file The settings dialog, driven from inside its own message loop: its window and controls,
// Apply, Cancel, the quit message, a second opening and the lifetime of its font.
#include "host/plugin_state.h"
#include "host/settings_file.h"
#include "support/combo_rows.h"
#include "support/creation_log.h"
#include "support/dialog_actions.h"
#include "support/dialog_tables.h"
#include "support/key_input.h"
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "support/timer_script.h"
#include "ui/dialog_shell.h"
#include "ui/selection_dialog.h"
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

using testing::childWindows;
using testing::CreatedWindow;
using testing::CreationLog;
using testing::expectCreatedAs;
using testing::findThreadWindow;
using testing::LoadedPlugin;
using testing::postKeyPress;
using testing::readFileBytes;
using testing::ScratchDir;
using testing::StandInHost;
using testing::threadWindows;
using testing::TimerScript;
using testing::windowClassName;
using testing::windowText;
using testing::writeFileBytes;

// Five favourites, listed newest first: 3, 22, 57, 1, 2 (the oldest).
const std::string FIVE_FAVORITES =
    "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57,1,2\r\n";

// The handles are looked up anew for every opening, because they die with their dialog. A member
// is null when the dialog has no control with that id.
struct SettingsControls {
    HWND dialog;
    HWND combo;
    HWND check;
    HWND apply;
    HWND cancel;
};

// The ids are written out as numbers, so they have to match those the dialog gives its controls.
SettingsControls controlsOf(HWND dialog) {
    return {dialog, ::GetDlgItem(dialog, 1006), ::GetDlgItem(dialog, 1007),
            ::GetDlgItem(dialog, 1008), ::GetDlgItem(dialog, 1009)};
}

// What the dialog shows: the selected row and the check box state.
struct Shown {
    // Zero-based, so row 4 stands for a maximum of 5. CB_GETCURSEL gives -1 when nothing is
    // selected.
    LRESULT row;
    LRESULT check;
    bool operator==(const Shown&) const = default;
};

// Asks the live controls, so it must run before the dialog is ended; a message to a destroyed
// window would just return 0.
Shown shownBy(const SettingsControls& c) {
    return {::SendMessageW(c.combo, CB_GETCURSEL, 0, 0),
            ::SendMessageW(c.check, BM_GETCHECK, 0, 0)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "row " << shown.row << ", check " << shown.check;
}

using Action = std::function<void(const SettingsControls&)>;

// Ways of ending the dialog, each as the user or the system would.
void clickApply(const SettingsControls& c) {
    ::SendMessageW(c.apply, BM_CLICK, 0, 0);
}
// BM_CLICK is sent, not posted, so the button's command has been handled by the time this returns
// and the handles in `c` may already be dead.
void clickCancel(const SettingsControls& c) {
    ::SendMessageW(c.cancel, BM_CLICK, 0, 0);
}
// IDOK alone in wParam means notification code 0, the same as a button click, but with no control
// handle in lParam.
void commandOk(const SettingsControls& c) {
    ::SendMessageW(c.dialog, WM_COMMAND, IDOK, 0);
}
void commandCancel(const SettingsControls& c) {
    ::SendMessageW(c.dialog, WM_COMMAND, IDCANCEL, 0);
}
// Keys go through the queue, so the dialog's loop has to hand them to the dialog manager.
void pressEnter(const SettingsControls& c) {
    // Posting only queues the key. It is handled after the action has returned to the dialog's
    // loop, unlike the sent clicks above.
    postKeyPress(c.combo, VK_RETURN);
}
void pressEscape(const SettingsControls& c) {
    postKeyPress(c.combo, VK_ESCAPE);
}
// Posted, so the loop itself must fetch and dispatch the message after the action has returned.
void closeBox(const SettingsControls& c) {
    ::PostMessageW(c.dialog, WM_CLOSE, 0, 0);
}
// The default window procedure turns SC_CLOSE into WM_CLOSE, so this reaches the dialog by one
// step more than closeBox.
void systemMenuClose(const SettingsControls& c) {
    ::PostMessageW(c.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Runs `command`, which is to open the settings dialog and return only once it has closed;
// `act` runs once on the open dialog, from inside the dialog's loop. Returns the dialog.
HWND driveSettingsDialog(const std::function<void()>& command, const Action& act) {
    HWND dialog = nullptr;
    // The script has to be armed before the command runs, because the command blocks in the
    // dialog's loop. That loop delivers the timer, which is how the step gets to run inside it.
    TimerScript script({[&] {
        dialog = findThreadWindow(DIALOG_CLASS, SETTINGS_TITLE);
        // False means the dialog is not there yet and the step is to be tried again; only a true
        // result completes it.
        if (dialog == nullptr) {
            return false;
        }
        // A failing ASSERT inside `act` leaves only `act`. The step still counts as done, so the
        // checks below and the rest of the test go on.
        act(controlsOf(dialog));
        return true;
    }});
    command();
    EXPECT_TRUE(script.finished()) << "no settings dialog was open inside the command";
    EXPECT_FALSE(script.gaveUp()) << "the dialog had to be closed by the test";
    // This also holds for a null handle, so it proves nothing if no dialog was found; the check on
    // finished() covers that case.
    EXPECT_FALSE(::IsWindow(dialog)) << "the command returned while its dialog existed";
    EXPECT_TRUE(threadWindows(DIALOG_CLASS, SETTINGS_TITLE).empty());
    return dialog;
}

// Members are destroyed in reverse order: the plugin is unloaded first, then the scratch directory
// goes, then the host window. Keep `module` last so that it never outlives the other two here.
class SettingsDialogTest : public ::testing::Test {
  protected:
    StandInHost host;
    ScratchDir dir{L"glyphora-settings"};
    std::unique_ptr<LoadedPlugin> module;

    // A freshly loaded DLL whose configuration directory holds `ini` (no file when empty).
    void load(const std::string& ini) {
        // The old module must go before the new one is loaded. Windows hands out the same
        // instance, with its old state, for a DLL that is still loaded, and a case would then
        // start with the settings of the one before.
        module.reset();
        host.configDir = dir.path();
        ::DeleteFileW(iniPath().c_str());
        // The previous case's file has just been deleted, so empty text leaves no file at all
        // rather than an empty one.
        if (!ini.empty()) {
            ASSERT_TRUE(writeFileBytes(iniPath(), ini));
        }
        // The file has to be complete by now, since the module may read it from here on.
        module = std::make_unique<LoadedPlugin>();
        // A fatal failure returns only from load(), so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(module->loaded());
        module->setInfo(host.nppData());
    }

    std::wstring iniPath() const { return dir.file(L"Glyphora.ini"); }
    // The optional keeps a file that could not be read apart from an empty one. Compared with a
    // string, an absent value is simply unequal.
    std::optional<std::string> storedFile() const { return readFileBytes(iniPath()); }

    // Blocks until the dialog has closed, then returns its handle, which by then is good only for
    // comparing.
    HWND runSettings(const Action& act) {
        return driveSettingsDialog([this] { module->runCommand(SETTINGS_COMMAND); }, act);
    }

    // What a fresh opening shows; it is then cancelled.
    Shown reopen() {
        // If no dialog opens, this stays row 0 and unchecked, which looks like a real answer; the
        // driver has reported the failure by then.
        Shown shown{};
        runSettings([&](const SettingsControls& c) {
            shown = shownBy(c);
            clickCancel(c);
        });
        return shown;
    }
};

// The expected row is the stored maximum less one: 5 gives row 4, 10 gives row 9. The cases also
// cover "true" as a spelling of on, and the defaults without a file, 5 and on.
TEST_F(SettingsDialogTest, OpensOnTheStoredValues) {
    const struct {
        const char* label;
        std::string ini;
        Shown expected;
    } cases[] = {
        {"5 and on", "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\n", {4, BST_CHECKED}},
        {"1 and off", "MaxFavorites=1\r\nAutoShowOnNewTab=0\r\n", {0, BST_UNCHECKED}},
        {"10 and on", "MaxFavorites=10\r\nAutoShowOnNewTab=true\r\n", {9, BST_CHECKED}},
        {"no file", "", {4, BST_CHECKED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(load(c.ini));
        EXPECT_EQ(reopen(), c.expected);
    }
}

TEST_F(SettingsDialogTest, WindowAndControlsAreMadeAsTabulated) {
    // The expected position depends on the screen size: (1920 - 400) / 2 = 760 from the left and
    // (1080 - 220) / 4 = 215 from the top. On another screen the numbers below would be wrong, so
    // the test stops here.
    ASSERT_EQ(::GetSystemMetrics(SM_CXSCREEN), 1920);
    ASSERT_EQ(::GetSystemMetrics(SM_CYSCREEN), 1080);
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    ASSERT_EQ(dpi, 96) << "the table's pixels are those at 96 DPI";
    // Only the maximum is stored, so the check box has to show its default, on.
    ASSERT_NO_FATAL_FAILURE(load("MaxFavorites=7\r\n"));
    const HINSTANCE instance = module->module();

    const auto& controls = testing::SETTINGS_DIALOG_CONTROLS;

    // The log must exist before the command runs, or it would miss the creation of the dialog and
    // its controls.
    CreationLog log;
    runSettings([&](const SettingsControls& c) {
        // The dialog window: what it was made with, and where it ended up.
        const auto made =
            std::find_if(log.windows().begin(), log.windows().end(),
                         [&](const CreatedWindow& w) { return w.window == c.dialog; });
        // Must be fatal, because the lines below dereference the iterator.
        ASSERT_NE(made, log.windows().end());
        EXPECT_EQ(made->className, L"#32770");
        EXPECT_EQ(made->exStyle, static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
        // WS_VISIBLE is not among these styles, yet the window is expected to be visible further
        // down, so it has to be shown after it was made.
        EXPECT_EQ(made->style, static_cast<DWORD>(WS_POPUPWINDOW | WS_DLGFRAME | DS_MODALFRAME |
                                                  DS_SETFOREGROUND));
        EXPECT_EQ(made->width, 400);
        EXPECT_EQ(made->height, 220);
        EXPECT_EQ(made->parent, host.window());
        EXPECT_EQ(made->menu, nullptr);
        EXPECT_EQ(made->instance, instance);
        // A popup window's creation parent becomes its owner, which keeps the dialog above the
        // host and destroys it along with the host.
        EXPECT_EQ(::GetWindow(c.dialog, GW_OWNER), host.window());
        EXPECT_TRUE(::IsWindowVisible(c.dialog));
        RECT frame{};
        ::GetWindowRect(c.dialog, &frame);
        EXPECT_EQ(frame.left, 760);
        EXPECT_EQ(frame.top, 215);
        EXPECT_EQ(frame.right - frame.left, 400);
        EXPECT_EQ(frame.bottom - frame.top, 220);

        // The controls: made in table order, which is also the tab order, with the dialog font.
        const std::vector<CreatedWindow> madeControls = log.childrenOf(c.dialog);
        const std::vector<HWND> children = childWindows(c.dialog);
        // Both sizes must match before the loop, which indexes the log, the live children and the
        // table with the same `i`.
        ASSERT_EQ(madeControls.size(), std::size(controls));
        ASSERT_EQ(children.size(), std::size(controls));
        // The combo box's font serves as the reference; each control is compared with it in the
        // loop.
        const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(c.combo, WM_GETFONT, 0, 0));
        EXPECT_NE(font, nullptr);
        for (std::size_t i = 0; i < std::size(controls); ++i) {
            const auto& want = controls[i];
            const CreatedWindow& got = madeControls[i];
            SCOPED_TRACE(::testing::Message() << "control " << i + 1);
            expectCreatedAs(got, want, instance);

            const HWND child = children[i];
            EXPECT_EQ(child, got.window);
            EXPECT_EQ(::GetDlgCtrlID(child), want.id);
            // Window class names ignore case, so the system may report a spelling other than the
            // table's.
            EXPECT_EQ(::_wcsicmp(windowClassName(child).c_str(), want.className), 0);
            // GetWindowRect gives screen coordinates, while the table counts from the dialog's
            // client area. Mapping both corners leaves the size as it was.
            RECT at{};
            ::GetWindowRect(child, &at);
            ::MapWindowPoints(nullptr, c.dialog, reinterpret_cast<POINT*>(&at), 2);
            EXPECT_EQ(at.left, want.x);
            EXPECT_EQ(at.top, want.y);
            EXPECT_EQ(at.right - at.left, want.width);
            // A closed combo box is as tall as its selection field; the 200 it was made with
            // includes its list (Wine's CB_GETDROPPEDCONTROLRECT reports 176 of them).
            if (child != c.combo) {
                EXPECT_EQ(windowText(child), want.text);
                EXPECT_EQ(at.bottom - at.top, want.height);
            }
            EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0)), font);
        }

        // The rows "1" to "10", each carrying its value; the stored maximum selected.
        ASSERT_EQ(::SendMessageW(c.combo, CB_GETCOUNT, 0, 0), 10);
        for (int row = 0; row < 10; ++row) {
            EXPECT_EQ(testing::comboRowText(c.combo, row), std::to_wstring(row + 1));
            EXPECT_EQ(::SendMessageW(c.combo, CB_GETITEMDATA, static_cast<WPARAM>(row), 0),
                      row + 1);
        }
        // The stored 7 is row 6.
        EXPECT_EQ(shownBy(c), (Shown{6, BST_CHECKED}));
        clickCancel(c);
    });
}

using Ending = void (*)(const SettingsControls&);

// Row r asks for a maximum of r + 1. Favourites are listed newest first, so lowering 5 to 2 cuts
// the tail of 3,22,57,1,2 and leaves 3,22, while raising it to 8 adds none. Apply, IDOK and Enter
// must all store in the same way.
TEST_F(SettingsDialogTest, ApplyStoresTrimsAndWritesWhateverChanged) {
    const struct {
        const char* label;
        int row; // -1: no selection
        LRESULT check;
        Ending apply;
        std::string file;
        Shown after;
    } cases[] = {
        {"lowered 5 to 2, Apply button",
         1,
         BST_UNCHECKED,
         clickApply,
         "MaxFavorites=2\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=3,22\r\n",
         {1, BST_UNCHECKED}},
        {"raised 5 to 8, IDOK",
         7,
         BST_CHECKED,
         commandOk,
         "MaxFavorites=8\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57,1,2\r\n",
         {7, BST_CHECKED}},
        {"unchanged, Enter",
         4,
         BST_CHECKED,
         pressEnter,
         "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57,1,2\r\n",
         {4, BST_CHECKED}},
        {"no selection keeps the maximum",
         -1,
         BST_UNCHECKED,
         clickApply,
         "MaxFavorites=5\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=3,22,57,1,2\r\n",
         {4, BST_UNCHECKED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
        // CB_SETCURSEL and BM_SETCHECK change the controls without notifying the dialog, so the
        // values have to be read from the controls when Apply comes. Row -1 clears the selection.
        runSettings([&](const SettingsControls& controls) {
            ::SendMessageW(controls.combo, CB_SETCURSEL, static_cast<WPARAM>(c.row), 0);
            ::SendMessageW(controls.check, BM_SETCHECK, static_cast<WPARAM>(c.check), 0);
            ASSERT_EQ(storedFile(), FIVE_FAVORITES) << "written before Apply";
            c.apply(controls);
        });
        EXPECT_EQ(storedFile(), c.file);
        // The module is not reloaded in between, so this checks the settings in memory, beside the
        // file checked above.
        EXPECT_EQ(reopen(), c.after);
    }
}

// Each way out starts from changed controls, row 1 and unchecked. If one of them stored its
// values, the file would read 2 and off, with three favourites gone.
TEST_F(SettingsDialogTest, CancelEscapeAndTheCloseBoxRestoreAndWriteNothing) {
    const struct {
        const char* label;
        Ending cancel;
    } cases[] = {
        {"Cancel button", clickCancel},
        {"IDCANCEL", commandCancel},
        {"Escape key", pressEscape},
        {"close box", closeBox},
        {"system menu Close", systemMenuClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
        runSettings([&](const SettingsControls& controls) {
            ::SendMessageW(controls.combo, CB_SETCURSEL, 1, 0);
            ::SendMessageW(controls.check, BM_SETCHECK, BST_UNCHECKED, 0);
            c.cancel(controls);
        });
        EXPECT_EQ(storedFile(), FIVE_FAVORITES);
        // Opening again in the same module shows whether the changed values leaked into memory
        // without reaching the file.
        EXPECT_EQ(reopen(), (Shown{4, BST_CHECKED}));
        // Nothing was trimmed in memory either: an Apply now writes all five.
        runSettings(clickApply);
        EXPECT_EQ(storedFile(),
                  "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57,1,2\r\n");
    }
}

// The file was held by another program at start and still while the dialog opened; the selection
// dialog, opened inside the settings loop, reads it at last. Cancel must not put back the
// defaults the settings dialog opened on, or the next save would write them over the user's file.
TEST_F(SettingsDialogTest, CancelKeepsSettingsReadWhileItWasOpen) {
    const std::string stored = "MaxFavorites=3\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=3,"
                               "22\r\nApplySuggestionToNewTabs=1\r\n";
    // load() cannot be used here, because the file has to be locked after it is written and before
    // the module starts.
    module.reset();
    host.configDir = dir.path();
    ASSERT_TRUE(writeFileBytes(iniPath(), stored));
    // Share mode 0 makes every other attempt to open the file fail until this handle is closed.
    HANDLE held =
        ::CreateFileW(iniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    module = std::make_unique<LoadedPlugin>();
    ASSERT_TRUE(module->loaded());
    module->setInfo(host.nppData());

    Shown openedOn{};
    // The order matters: note the defaults, release the file, let the selection dialog read it,
    // and only then cancel. Releasing it sooner would let the settings dialog open on the real
    // values.
    runSettings([&](const SettingsControls& c) {
        openedOn = shownBy(c);
        ::CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
        // This command returns with its dialog still open, unlike the settings command, so the
        // window can be looked up at once.
        module->runCommand(SELECT_LANGUAGE_COMMAND);
        const HWND selection = findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
        ASSERT_NE(selection, nullptr);
        ::SendMessageW(selection, WM_COMMAND, IDCANCEL, 0);
        clickCancel(c);
    });
    // Still held only if the action never ran; the file would otherwise stay locked for the checks
    // below.
    if (held != INVALID_HANDLE_VALUE) {
        ::CloseHandle(held);
    }
    EXPECT_EQ(openedOn, (Shown{4, BST_CHECKED}))
        << "the defaults, while the file could not be read";
    EXPECT_EQ(reopen(), (Shown{2, BST_UNCHECKED})) << "what the file says, read meanwhile";
    // Applying without a change writes what is in memory. The last line of `stored` has no part in
    // Shown, so the comparison below proves that it was read too.
    runSettings(clickApply);
    EXPECT_EQ(storedFile(), stored);
}

// The suggestion's box and the new tabs' box: each shown as stored, its line written only while
// it is ticked, after the lines an earlier version reads, and left as it was by Cancel.
TEST_F(SettingsDialogTest, TheOnOnlyBoxesShowAndWriteTheirOwnLines) {
    for (const auto& [boxId, on] :
         {std::pair{IDC_APPLY_SUGGESTION_CHECK, std::string("ApplySuggestionToNewTabs=1\r\n")},
          std::pair{IDC_SOURCE_LANGUAGE_CHECK, std::string("NewTabsTakeSourceLanguage=1\r\n")}}) {
        SCOPED_TRACE(on);
        // Built once per box, since the expected texts contain that box's own line. Unticking
        // removes the line instead of writing a 0.
        const struct {
            const char* label;
            std::string ini;
            LRESULT shown;
            LRESULT ticked;
            Ending end;
            std::string file;
        } cases[] = {
            {"a file without the line: off, ticked and applied", FIVE_FAVORITES, BST_UNCHECKED,
             BST_CHECKED, clickApply, FIVE_FAVORITES + on},
            {"no file: off, left off and applied", "", BST_UNCHECKED, BST_UNCHECKED, clickApply,
             "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n"},
            {"on, unticked and applied: the line goes", FIVE_FAVORITES + on, BST_CHECKED,
             BST_UNCHECKED, clickApply, FIVE_FAVORITES},
            {"on, unticked and cancelled", FIVE_FAVORITES + on, BST_CHECKED, BST_UNCHECKED,
             clickCancel, FIVE_FAVORITES + on},
            {"off, ticked and cancelled", FIVE_FAVORITES, BST_UNCHECKED, BST_CHECKED, pressEscape,
             FIVE_FAVORITES},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            ASSERT_NO_FATAL_FAILURE(load(c.ini));
            // -1 is neither of the check states, so an action that never ran cannot pass for an
            // unticked box.
            LRESULT shown = -1;
            runSettings([&](const SettingsControls& controls) {
                const HWND box = ::GetDlgItem(controls.dialog, boxId);
                shown = ::SendMessageW(box, BM_GETCHECK, 0, 0);
                ::SendMessageW(box, BM_SETCHECK, static_cast<WPARAM>(c.ticked), 0);
                c.end(controls);
            });
            EXPECT_EQ(shown, c.shown);
            // A missing file reads as empty here, which matches none of the expected texts.
            EXPECT_EQ(storedFile().value_or(""), c.file);
            // And in memory: the next opening shows what the file says.
            LRESULT reopened = -1;
            runSettings([&](const SettingsControls& controls) {
                reopened = ::SendMessageW(::GetDlgItem(controls.dialog, boxId), BM_GETCHECK, 0, 0);
                clickCancel(controls);
            });
            // The expected state comes from the expected file: ticked exactly when the box's line
            // is in it. For "on, unticked and cancelled" the line stays, so the box must be ticked
            // again.
            EXPECT_EQ(reopened, c.file.find(on) != std::string::npos ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    // Both on: the new tabs' line comes last.
    ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
    runSettings([&](const SettingsControls& controls) {
        for (const int id : {IDC_APPLY_SUGGESTION_CHECK, IDC_SOURCE_LANGUAGE_CHECK}) {
            ::SendMessageW(::GetDlgItem(controls.dialog, id), BM_SETCHECK, BST_CHECKED, 0);
        }
        clickApply(controls);
    });
    EXPECT_EQ(storedFile().value_or(""), FIVE_FAVORITES + "ApplySuggestionToNewTabs=1\r\n"
                                                          "NewTabsTakeSourceLanguage=1\r\n");
}

TEST_F(SettingsDialogTest, QuitMessageEndsTheDialogAsCancelAndStaysQueued) {
    ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
    // The action only changes the row and posts the quit message; the dialog's loop has to end by
    // itself on meeting it.
    runSettings([](const SettingsControls& c) {
        ::SendMessageW(c.combo, CB_SETCURSEL, 1, 0);
        ::PostQuitMessage(42);
    });
    // PM_REMOVE also clears the queue for reopen(); a quit message left there would end that
    // dialog's loop too.
    MSG quit{};
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the host's own loop would never see the quit message";
    // The exit code has to survive being put back in the queue, since the host's loop would return
    // it.
    EXPECT_EQ(quit.wParam, 42u);
    EXPECT_EQ(storedFile(), FIVE_FAVORITES);
    EXPECT_EQ(reopen(), (Shown{4, BST_CHECKED}));
}

// The results are gathered inside the loop and checked after it, when the handle of the first
// dialog is known from runSettings.
TEST_F(SettingsDialogTest, SecondCommandWhileOpenBringsItToTheFrontAndReturns) {
    ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
    std::size_t dialogsAfterSecondCommand = 0;
    bool stillOpen = false;
    HWND foreground = nullptr;
    const HWND dialog = runSettings([&](const SettingsControls& c) {
        ::SetForegroundWindow(host.window());
        module->runCommand(SETTINGS_COMMAND); // nested in the first one's loop
        // The second command must have returned without a loop of its own; one window in the list
        // shows that it reused the open dialog.
        dialogsAfterSecondCommand = threadWindows(DIALOG_CLASS, SETTINGS_TITLE).size();
        stillOpen = ::IsWindow(c.dialog) != FALSE;
        foreground = ::GetForegroundWindow();
        clickApply(c);
    });
    EXPECT_EQ(dialogsAfterSecondCommand, 1u);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(foreground, dialog);
    // The first dialog still ends normally, and the next command opens a fresh one.
    EXPECT_EQ(storedFile(), "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57,1,2\r\n");
    EXPECT_EQ(reopen(), (Shown{4, BST_CHECKED}));
}

TEST_F(SettingsDialogTest, SelectionDialogOpenedMeanwhileTakesItsKeys) {
    // The new-tab watcher or the menu may open the selection dialog while this loop runs.
    ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
    HWND selection = nullptr;
    runSettings([&](const SettingsControls& c) {
        module->runCommand(SELECT_LANGUAGE_COMMAND);
        selection = findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
        // Queued ahead of the close message, so the settings loop has to handle Escape while it is
        // still running, and pass it to the selection dialog instead of its own.
        postKeyPress(::GetDlgItem(selection, IDC_LANG_COMBO), VK_ESCAPE);
        closeBox(c);
    });
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(::IsWindow(selection)) << "Escape did not reach the selection dialog";
    // Escape has to cancel the selection, so no language may have been requested from the host.
    EXPECT_TRUE(host.languageRequests.empty());
}

// The favourites 3, 22 and 57 show as C++, Python and json in rows 0 to 2. A maximum of 2 drops
// json from the favourites while it is selected, so its row moves and its Favorite box must clear.
TEST_F(SettingsDialogTest, ApplyThatUnpinsRefreshesAnOpenSelectionDialog) {
    ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
    module->runCommand(SELECT_LANGUAGE_COMMAND);
    const HWND selection = findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
    ASSERT_NE(selection, nullptr);
    const HWND list = ::GetDlgItem(selection, IDC_LANG_COMBO);
    const HWND favorite = ::GetDlgItem(selection, IDC_FAVORITE_CHECK);
    auto rowText = [&](LRESULT row) { return testing::comboRowText(list, row); };
    // json, the third favourite, selected as the user would.
    testing::chooseRow(selection, IDC_LANG_COMBO, 2);
    ASSERT_EQ(rowText(2), L"\u2605 json");
    ASSERT_EQ(::SendMessageW(favorite, BM_GETCHECK, 0, 0), BST_CHECKED);

    runSettings([](const SettingsControls& c) {
        ::SendMessageW(c.combo, CB_SETCURSEL, 1, 0); // a maximum of 2 keeps C++ and Python
        clickApply(c);
    });
    const std::wstring star = L"\u2605 ";
    EXPECT_EQ(rowText(0), star + L"C++");
    EXPECT_EQ(rowText(1), star + L"Python");
    EXPECT_EQ(::SendMessageW(list, CB_GETITEMDATA, 2, 0), -10) << "the separator follows them";
    // Asked for anew, because row 2 now holds the separator and json has moved down to the
    // unpinned languages.
    const LRESULT selected = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    EXPECT_EQ(rowText(selected), L"json") << "the selection stays on its language";
    EXPECT_EQ(::SendMessageW(favorite, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Favorite now pins json for real; the oldest left, Python, makes room.
    ::SendMessageW(favorite, BM_CLICK, 0, 0);
    // Pinning puts json first, giving 57,3,22, and the maximum of 2 cuts that to 57,3, the list
    // expected in the file.
    EXPECT_EQ(rowText(::SendMessageW(list, CB_GETCURSEL, 0, 0)), star + L"json");
    ::SendMessageW(::GetDlgItem(selection, IDOK), BM_CLICK, 0, 0);
    EXPECT_EQ(storedFile(), "MaxFavorites=2\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=57,3\r\n");
    ASSERT_EQ(host.languageRequests.size(), 1u);
    EXPECT_EQ(host.languageRequests[0].langId, 57);
}

TEST_F(SettingsDialogTest, AskedForWhileItClosesAFreshDialogOpensOnceItHasGone) {
    ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
    // An open list makes Apply's unpinning ask the host, which asks for Settings again then.
    module->runCommand(SELECT_LANGUAGE_COMMAND);
    const HWND selection = findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
    ASSERT_NE(selection, nullptr);
    bool askedAgain = false;
    host.afterMessage = [&](UINT message, WPARAM, LPARAM) {
        // The flag is set before the nested command, so that messages sent during that command do
        // not ask for the dialog yet again.
        if (!askedAgain && message == NPPM_GETNBUSERLANG) {
            askedAgain = true;
            module->runCommand(SETTINGS_COMMAND);
        }
    };
    HWND first = nullptr;
    HWND fresh = nullptr;
    // driveSettingsDialog expects a single dialog, so this test has its own two steps: apply in
    // the first, then wait for another to cancel.
    TimerScript script({[&] {
                            first = findThreadWindow(DIALOG_CLASS, SETTINGS_TITLE);
                            if (first == nullptr) {
                                return false;
                            }
                            ::SendMessageW(controlsOf(first).combo, CB_SETCURSEL, 1, 0);
                            clickApply(controlsOf(first));
                            return true;
                        },
                        [&] {
                            fresh = findThreadWindow(DIALOG_CLASS, SETTINGS_TITLE);
                            // While the first dialog is still closing it can be found again; only
                            // a different handle counts as the fresh one.
                            if (fresh == nullptr || fresh == first) {
                                return false;
                            }
                            clickCancel(controlsOf(fresh));
                            return true;
                        }});
    module->runCommand(SETTINGS_COMMAND);
    // The host outlives this test body, and the hook refers to locals of it, so it has to be taken
    // off.
    host.afterMessage = nullptr;
    EXPECT_TRUE(askedAgain);
    EXPECT_TRUE(script.finished()) << "the request made while it closed opened no dialog";
    EXPECT_FALSE(script.gaveUp());
    EXPECT_TRUE(threadWindows(DIALOG_CLASS, SETTINGS_TITLE).empty());
    // The first dialog's Apply stands: cancelling the fresh one must not bring back the three
    // favourites cut from the list.
    EXPECT_EQ(storedFile(), "MaxFavorites=2\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22\r\n");
    ::DestroyWindow(selection);
}

TEST_F(SettingsDialogTest, DestroyingTheHostEndsTheDialogAndTheNextOpeningWorks) {
    ASSERT_NO_FATAL_FAILURE(load(FIVE_FAVORITES));
    // Destroying an owner destroys its owned windows, so the dialog goes without Apply or Cancel.
    // Its loop must notice, or the command would never return.
    runSettings([&](const SettingsControls&) { ::DestroyWindow(host.window()); });
    EXPECT_EQ(storedFile(), FIVE_FAVORITES);

    // The old window handles are dead, so the module needs a new host before it can open anything.
    // The same directory keeps the stored file in reach.
    StandInHost nextHost;
    nextHost.configDir = dir.path();
    module->setInfo(nextHost.nppData());
    EXPECT_EQ(reopen(), (Shown{4, BST_CHECKED}));
}

TEST_F(SettingsDialogTest, FontsOfClosedDialogsDoNotPileUp) {
    ASSERT_NO_FATAL_FAILURE(load(""));
    constexpr int OPENINGS = 300;
    std::vector<HFONT> fonts;
    for (int i = 0; i < OPENINGS; ++i) {
        // Apply and Cancel take turns, so a font leaked by either way of closing would show up.
        runSettings([&](const SettingsControls& c) {
            const auto font = reinterpret_cast<HFONT>(::SendMessageW(c.combo, WM_GETFONT, 0, 0));
            EXPECT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
            fonts.push_back(font);
            (i % 2 == 0 ? clickApply : clickCancel)(c);
        });
    }
    // Fatal, since fonts.back() below needs at least one entry.
    ASSERT_EQ(fonts.size(), static_cast<std::size_t>(OPENINGS));
    // Only the font of the last opening, still the module's current dialog font, is alive.
    std::set<HFONT> alive;
    // GDI may reuse the handle value of a deleted font, so one value can occur many times in the
    // list. The set counts it once.
    for (const HFONT font : fonts) {
        if (::GetObjectType(font) == OBJ_FONT) {
            alive.insert(font);
        }
    }
    EXPECT_EQ(alive, std::set<HFONT>{fonts.back()});
}

// The Win32 layer linked in directly, so the test can replace the dialog font while the
// dialog is open, as an opening of the selection dialog would.
TEST(SettingsDialogFontTest, FontReplacedWhileOpenLivesUntilTheDialogIsGone) {
    StandInHost host;
    ScratchDir dir(L"glyphora-settings-font");
    host.configDir = dir.path();
    // Reset first, since this assignment would wipe the fields filled in below. The state is
    // global to the test program and separate from that of a loaded DLL.
    plugin = PluginState{};
    plugin.nppData = host.nppData();
    plugin.moduleInstance = ::GetModuleHandleW(nullptr);
    loadSettings();

    HFONT used = nullptr;
    HFONT replacement = nullptr;
    // showSettingsDialog is called directly, so the dialog and the font functions used below share
    // one state.
    driveSettingsDialog(showSettingsDialog, [&](const SettingsControls& c) {
        used = reinterpret_cast<HFONT>(::SendMessageW(c.combo, WM_GETFONT, 0, 0));
        EXPECT_EQ(used, dialogFont());
        refreshDialogFont();
        replacement = dialogFont();
        // Both fonts are alive at this point, so their handles have to differ.
        EXPECT_NE(replacement, used);
        EXPECT_EQ(::GetObjectType(used), static_cast<DWORD>(OBJ_FONT))
            << "deleted while its controls still use it";
        clickCancel(c);
    });
    // GetObjectType returns 0 for a handle that is no longer valid. The old font has to go with
    // the dialog, while its replacement stays as the current dialog font.
    EXPECT_EQ(::GetObjectType(used), 0u) << "kept after its last dialog was gone";
    EXPECT_EQ(::GetObjectType(replacement), static_cast<DWORD>(OBJ_FONT));
}

} // namespace
} // namespace glyphora
