// @file The host window kept disabled while a modal dialog of ours is open, as a dialog box does.
#pragma once

#include <windows.h>

namespace glyphora {

// What a modal dialog of ours did to the host window.
struct ModalOwner {
    // Disabled by the dialog: enabled again before the dialog goes, and only then, so that a host
    // kept disabled by a modal window of its own stays so.
    HWND disabled = nullptr;
    // The host, when the dialog ended under a modal window of the host's own opened over it: that
    // window found the host disabled and leaves it so as it ends, so the host is enabled only
    // once the dialog's loop, which runs beneath that window's, returns.
    HWND keptDisabled = nullptr;
};

// Runs the just-made `dialog` modal over the host window: disables the host unless something
// already keeps it disabled, runs the dialog's loop (runDialogLoop) and leaves the host enabled
// as it found it. Returns what the loop returned; false for no dialog.
bool runModalDialog(HWND dialog, ModalOwner& owner);

// Called as the dialog ends, before it is destroyed: enables the host first, so that the
// activation returns to it.
void releaseModalOwner(ModalOwner& owner);

} // namespace glyphora
