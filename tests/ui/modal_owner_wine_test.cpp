// @file A host kept disabled by a modal window of its own stays disabled, however one of the
// module's dialogs ends meanwhile.
#include "support/dialog_actions.h"
#include "support/key_input.h"
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "support/timer_script.h"
#include "ui/selection_dialog.h"
#include "ui/settings_dialog.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace glyphora {
namespace {

using testing::findThreadWindow;
using testing::TimerScript;

// The host's own modal window, as the editor's Save As or one of its message boxes would be.
constexpr wchar_t HOST_MODAL_TITLE[] = L"The host's own modal window";

// Posted rather than sent, so the call returns at once and the dialog closes later, from a message
// loop.
void closeBox(HWND dialog) {
    ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// A key as the dialog's loop receives it, aimed at the control that has the keys.
void pressOnList(HWND dialog, UINT key, int listId) {
    // Posting matters here: a key sent straight to the control would bypass the loop that turns
    // Enter and Escape into the dialog's commands.
    testing::postKeyPress(::GetDlgItem(dialog, listId), key);
}

struct Ending {
    const char* name;
    int command;
    const wchar_t* title;
    void (*end)(HWND dialog);
    // A key that only our own loop turns into a command: under a host's modal window, that
    // window's loop reads it instead.
    bool byKeyThroughOurLoop = false;
};

const Ending ENDINGS[] = {
    {"selection dialog, OK", SELECT_LANGUAGE_COMMAND, SELECT_LANGUAGE_TITLE,
     [](HWND d) { testing::clickButton(d, IDOK); }},
    {"selection dialog, Cancel", SELECT_LANGUAGE_COMMAND, SELECT_LANGUAGE_TITLE,
     [](HWND d) { testing::clickButton(d, IDCANCEL); }},
    // What IsDialogMessage makes of Escape; the host's modal loop does not call it for us.
    {"selection dialog, IDCANCEL", SELECT_LANGUAGE_COMMAND, SELECT_LANGUAGE_TITLE,
     [](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); }},
    {"selection dialog, close box", SELECT_LANGUAGE_COMMAND, SELECT_LANGUAGE_TITLE, closeBox},
    {"settings dialog, Apply", SETTINGS_COMMAND, SETTINGS_TITLE,
     [](HWND d) { testing::clickButton(d, IDC_SETTINGS_APPLY); }},
    {"settings dialog, Cancel", SETTINGS_COMMAND, SETTINGS_TITLE,
     [](HWND d) { testing::clickButton(d, IDC_SETTINGS_CANCEL); }},
    {"settings dialog, Enter", SETTINGS_COMMAND, SETTINGS_TITLE,
     [](HWND d) { pressOnList(d, VK_RETURN, IDC_MAXFAV_COMBO); }, true},
    {"settings dialog, Escape", SETTINGS_COMMAND, SETTINGS_TITLE,
     [](HWND d) { pressOnList(d, VK_ESCAPE, IDC_MAXFAV_COMBO); }, true},
    {"settings dialog, close box", SETTINGS_COMMAND, SETTINGS_TITLE, closeBox},
    {"About box, OK", ABOUT_COMMAND, ABOUT_TITLE, [](HWND d) { testing::clickButton(d, IDOK); }},
    // Escape as its own loop makes it; under a modal window of the host's, that window's loop runs.
    {"About box, IDCANCEL", ABOUT_COMMAND, ABOUT_TITLE,
     [](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); }},
    {"About box, close box", ABOUT_COMMAND, ABOUT_TITLE, closeBox},
};

class ModalOwnerTest : public ::testing::Test {
  protected:
    testing::StandInHost host;
    testing::ScratchDir dir{L"glyphora-modal-owner"};
    testing::LoadedPlugin plugin;

    void SetUp() override {
        host.configDir = dir.path();
        // A fatal failure in SetUp keeps the test body from running, so no command is run on a
        // module that did not load.
        ASSERT_TRUE(plugin.loaded());
        plugin.setInfo(host.nppData());
    }

    // The host's own modal window, which the test ends with its OK.
    void runHostModal() { ::MessageBoxW(host.window(), L"Modal", HOST_MODAL_TITLE, MB_OK); }
};

// The calls nest. runHostModal() blocks in the message box's loop, where the outer script fires,
// finds the box, and opens and ends the module's dialog on top of it. A step that returns false is
// tried again; true moves the script on.
TEST_F(ModalOwnerTest, EndingADialogLeavesTheHostDisabledByItsOwnModalWindow) {
    for (const Ending& ending : ENDINGS) {
        SCOPED_TRACE(ending.name);
        // Each flag starts at the value that fails its check, so a step that never ran cannot pass
        // unnoticed.
        bool disabledBefore = false;
        bool opened = false;
        bool enabledAfter = true;
        TimerScript hostModal({[&] {
            const HWND box = findThreadWindow(DIALOG_CLASS, HOST_MODAL_TITLE);
            if (box == nullptr) {
                return false;
            }
            // The message box disables its owner. Without that, the check after the dialog's end
            // would prove nothing.
            disabledBefore = !::IsWindowEnabled(host.window());
            // Has to be set up before runCommand(), which may not return until this script has
            // ended the dialog. The second step waits until the window is gone, because some
            // endings are only posted.
            TimerScript ours(
                {[&] {
                     const HWND dialog = findThreadWindow(DIALOG_CLASS, ending.title);
                     if (dialog == nullptr) {
                         return false;
                     }
                     opened = true;
                     ending.end(dialog);
                     return true;
                 },
                 [&] { return findThreadWindow(DIALOG_CLASS, ending.title) == nullptr; }});
            // Blocks in the settings dialog and the About box; the selection dialog is modeless.
            plugin.runCommand(ending.command);
            // After a modal dialog the script may be through already. The modeless selection
            // dialog returns at once, so its script still needs messages pumped; gaveUp() ends the
            // wait if it gets nowhere.
            host.pumpUntil([&] { return ours.finished() || ours.gaveUp(); });
            // Read while the host's box is still open, since closing the box enables the host
            // again.
            enabledAfter = ::IsWindowEnabled(host.window()) != FALSE;
            ::SendMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        }});
        // Blocks until the script above has sent the box its OK.
        runHostModal();
        EXPECT_FALSE(hostModal.gaveUp());
        EXPECT_TRUE(disabledBefore) << "the host's modal window did not disable it";
        EXPECT_TRUE(opened) << "the dialog never opened";
        EXPECT_FALSE(enabledAfter) << "the host was enabled under its own modal window";
        EXPECT_TRUE(::IsWindowEnabled(host.window())) << "its modal window enables it at the end";
    }
}

// The settings dialog and the About box hold the host as a modal dialog box does: the host's
// shortcuts cannot reach a document behind them (Ctrl+S would otherwise seem to save and not).
TEST_F(ModalOwnerTest, ModalDialogsKeepTheHostDisabledWhileOpenAndEnableItAfter) {
    for (const Ending& ending : ENDINGS) {
        if (ending.command == SELECT_LANGUAGE_COMMAND) {
            continue;
        }
        SCOPED_TRACE(ending.name);
        bool opened = false;
        bool enabledWhileOpen = true;
        TimerScript ours({[&] {
                              const HWND dialog = findThreadWindow(DIALOG_CLASS, ending.title);
                              if (dialog == nullptr) {
                                  return false;
                              }
                              opened = true;
                              enabledWhileOpen = ::IsWindowEnabled(host.window()) != FALSE;
                              ending.end(dialog);
                              return true;
                          },
                          [&] { return findThreadWindow(DIALOG_CLASS, ending.title) == nullptr; }});
        plugin.runCommand(ending.command);
        EXPECT_FALSE(ours.gaveUp());
        EXPECT_TRUE(opened) << "the dialog never opened";
        EXPECT_FALSE(enabledWhileOpen) << "the host took input while the dialog was open";
        EXPECT_TRUE(::IsWindowEnabled(host.window())) << "left disabled once the dialog ended";
    }
}

TEST_F(ModalOwnerTest, EndingAModalDialogUnderAHostModalWindowOpenedOverItLeavesTheHostDisabled) {
    for (const Ending& ending : ENDINGS) {
        if (ending.command == SELECT_LANGUAGE_COMMAND || ending.byKeyThroughOurLoop) {
            continue;
        }
        SCOPED_TRACE(ending.name);
        HWND ours = nullptr;
        bool ended = false;
        bool enabledUnderModal = true;
        TimerScript overOurs({[&] {
            ours = findThreadWindow(DIALOG_CLASS, ending.title);
            if (ours == nullptr) {
                return false;
            }
            TimerScript inModal(
                {[&] {
                     const HWND box = findThreadWindow(DIALOG_CLASS, HOST_MODAL_TITLE);
                     if (box == nullptr) {
                         return false;
                     }
                     ending.end(ours);
                     return true;
                 },
                 [&] {
                     // Ended, though its loop goes on until the host's modal window ends.
                     if (::IsWindow(ours) && ::IsWindowVisible(ours)) {
                         return false;
                     }
                     ended = true;
                     enabledUnderModal = ::IsWindowEnabled(host.window()) != FALSE;
                     ::SendMessageW(findThreadWindow(DIALOG_CLASS, HOST_MODAL_TITLE), WM_COMMAND,
                                    IDOK, 0);
                     return true;
                 }});
            runHostModal();
            return true;
        }});
        plugin.runCommand(ending.command);
        EXPECT_FALSE(overOurs.gaveUp());
        EXPECT_TRUE(ended) << "the dialog did not end";
        EXPECT_FALSE(enabledUnderModal) << "the host was enabled under its own modal window";
        EXPECT_TRUE(::IsWindowEnabled(host.window())) << "left disabled once both had ended";
    }
}

} // namespace
} // namespace glyphora
