// @file What a user does to a dialog, done from a test: a button clicked, a blocking dialog acted
// on.
#pragma once

#include <windows.h>

#include <functional>

namespace glyphora::testing {

// The button sends its dialog the same notification as when it is clicked.
void clickButton(HWND dialog, int id);

// The combo box selects `row` and tells its dialog, as when the user picks that row.
void chooseRow(HWND dialog, int comboId, LRESULT row);

// Runs a command that blocks in a dialog's loop; `act` runs once on the "#32770" window titled
// `title`, from inside that loop. Fails the test if no such dialog came or it had to be closed.
void driveModal(const std::function<void()>& command, const wchar_t* title,
                const std::function<void(HWND)>& act);

} // namespace glyphora::testing
