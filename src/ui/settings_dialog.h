// @file The "showSettingsDialog" command: the favourites maximum and the auto-show switch.
#pragma once

#include <windows.h>

namespace glyphora {

inline constexpr int IDC_MAXFAV_COMBO = 1006;
inline constexpr int IDC_AUTOSHOW_CHECK = 1007;
inline constexpr int IDC_SETTINGS_APPLY = 1008;
inline constexpr int IDC_SETTINGS_CANCEL = 1009;
inline constexpr int IDC_APPLY_SUGGESTION_CHECK = 1010;
inline constexpr int IDC_SOURCE_LANGUAGE_CHECK = 1020;

// Opens the settings dialog over the host window, which it keeps disabled as a modal dialog does,
// and returns once it has closed. While one is
// open, a second call brings it to the front and returns at once.
void showSettingsDialog();

} // namespace glyphora
