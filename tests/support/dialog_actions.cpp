// @file Clicking buttons and acting on blocking dialogs through a timer script.
#include "support/dialog_actions.h"

#include "support/thread_windows.h"
#include "support/timer_script.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphora::testing {

// Messages are sent, not posted, so a button's or combo box's handling has finished when these
// helpers return. A blocking dialog cannot be reached that way from the code that opens it, so its
// action is handed to a timer script that runs inside the dialog's own loop.
void clickButton(HWND dialog, int id) {
    ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void chooseRow(HWND dialog, int comboId, LRESULT row) {
    // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand afterwards, when
    // the dialog can already read the new row.
    const HWND combo = ::GetDlgItem(dialog, comboId);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
}

void driveModal(const std::function<void()>& command, const wchar_t* title,
                const std::function<void(HWND)>& act) {
    // The script must exist before the command starts, since the command does not return until the
    // dialog has closed.
    TimerScript script({[&] {
        const HWND dialog = findThreadWindow(L"#32770", title);
        if (dialog == nullptr) {
            return false;
        }
        act(dialog);
        return true;
    }});
    command();
    EXPECT_TRUE(script.finished()) << "no dialog \"" << std::wstring(title) << "\" in the command";
    EXPECT_FALSE(script.gaveUp()) << "the dialog had to be closed by the test";
}

} // namespace glyphora::testing
