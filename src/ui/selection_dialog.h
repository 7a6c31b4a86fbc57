// @file The language selection dialog and its "showSelectionDialog" command.
#pragma once

#include <windows.h>

namespace glyphora {

inline constexpr int IDC_LANG_COMBO = 1001;
inline constexpr int IDC_LANG_LABEL = 1002;
inline constexpr int IDC_FAVORITE_CHECK = 1003;

// Opens the modeless dialog over the host window and returns once it is shown; while one is
// open it is brought to the front instead, and while one is closing a fresh one follows it.
void showSelectionDialog();

// The favourites changed elsewhere (the settings dialog): the open dialog shows them as after a
// toggle, the same language selected and its Favorite box right.
void refreshSelectionDialog();

// The open selection dialog, or null. Another dialog's own message loop passes it its keys.
HWND selectionDialogWindow();

} // namespace glyphora
