// @file Where the module's commands sit in its command table, and how their windows are found.
#pragma once

namespace glyphora {

// Positions in the array getFuncsArray returns.
inline constexpr int SELECT_LANGUAGE_COMMAND = 0;
inline constexpr int SETTINGS_COMMAND = 1;
inline constexpr int ABOUT_COMMAND = 2;

// Both dialogs are windows of the predefined dialog class, told apart by their titles.
inline constexpr wchar_t DIALOG_CLASS[] = L"#32770";
inline constexpr wchar_t SELECT_LANGUAGE_TITLE[] = L"Select Language";
inline constexpr wchar_t SETTINGS_TITLE[] = L"Glyphora Settings";
inline constexpr wchar_t ABOUT_TITLE[] = L"About Glyphora";

} // namespace glyphora
