// @file The local message loop of a dialog whose command returns only once the dialog is gone.
#pragma once

#include <windows.h>

namespace glyphora {

// Runs the thread's messages until `dialog` is destroyed, giving it its Tab, Enter and Escape.
// On the host's quit message it ends the dialog as Cancel does, hands the quit on and returns
// false; false too where the queue cannot be read.
bool runDialogLoop(HWND dialog);

} // namespace glyphora
