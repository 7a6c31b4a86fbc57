// @file The lifecycle each dialog of ours shares, and the registry of the open ones, which the
// shared pieces (the dialog loop, dark mode, the modal owner) walk instead of knowing each dialog.
#pragma once

#include "ui/dialog_shell.h"

#include <windows.h>

#include <vector>

namespace glyphora {

// What one dialog of ours holds. The record outlives its windows: each opening fills it afresh.
struct DialogRecord {
    HWND window = nullptr;
    // Held while the dialog lives, so that a font replaced by a later dialog's initialisation
    // is deleted only once this dialog's controls have gone.
    SharedFont dialogFont;
    // From the moment it starts to close: it no longer counts as the open dialog, and what it
    // does while closing (the host's answers to it) cannot reopen it.
    bool closing = false;
    // A request for the dialog that came while it was closing; kept when its window goes, so
    // that a fresh one opens once it has.
    bool reopenWhenClosed = false;
    // Called when the favourites changed elsewhere; null for a dialog that does not show them.
    void (*favoritesChanged)() = nullptr;
};

// What a request to open the dialog finds.
enum class OpeningRequest {
    MakeNew,        // none is open: make one
    BroughtToFront, // one is open and was brought to the front
    AfterClosing,   // one is closing: a fresh one follows once it has gone
};
OpeningRequest requestOpening(DialogRecord& record);

// At WM_INITDIALOG: the record describes `window` from now on, with the dialog font made afresh
// from the system's, and the dialog joins the open ones. `favoritesChanged` is for a dialog
// that shows the favourites.
void beginDialog(DialogRecord& record, HWND window, void (*favoritesChanged)() = nullptr);

// The dialog starts to close (its OK, Cancel, or its window being destroyed from outside).
void beginClosing(DialogRecord& record, HWND window);

// At WM_NCDESTROY: the dialog leaves the open ones and its record is emptied, all but a
// request to reopen it.
void endDialog(DialogRecord& record, HWND window);

// Takes the request to reopen the dialog once its window has gone: true once per request.
bool takeReopenRequest(DialogRecord& record);

// The windows of the open dialogs, in opening order; a closing one among them until its window
// has gone.
std::vector<HWND> openDialogWindows();

// Whether `window` is one of our open dialogs.
bool isOpenDialog(HWND window);

// Tells every open dialog that shows the favourites that they changed.
void favoritesChangedElsewhere();

} // namespace glyphora
