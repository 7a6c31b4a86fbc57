// @file Where the module's commands sit in its command table, and how their windows are found.
#pragma once

namespace glyphora {

// Positions in the array getFuncsArray returns; 1 and 8 are separators.
inline constexpr int COMMAND_TABLE_SIZE = 11;
inline constexpr int SELECT_LANGUAGE_COMMAND = 0;
inline constexpr int APPLY_SUGGESTION_COMMAND = 2;
inline constexpr int APPLY_FAVORITE_1_COMMAND = 3; // to 7 for the fifth favourite
inline constexpr int SETTINGS_COMMAND = 9;
inline constexpr int ABOUT_COMMAND = 10;

// The command table's names in English, in order; an empty name marks a separator, which the
// editor draws for a record without a function.
inline constexpr const wchar_t* ENGLISH_COMMAND_NAMES[COMMAND_TABLE_SIZE] = {
    L"Select Language",
    L"",
    L"Apply the suggested language",
    L"Apply favourite 1",
    L"Apply favourite 2",
    L"Apply favourite 3",
    L"Apply favourite 4",
    L"Apply favourite 5",
    L"",
    L"Settings",
    L"About"};

// Both dialogs are windows of the predefined dialog class, told apart by their titles.
inline constexpr wchar_t DIALOG_CLASS[] = L"#32770";
inline constexpr wchar_t SELECT_LANGUAGE_TITLE[] = L"Select Language";
inline constexpr wchar_t SETTINGS_TITLE[] = L"Glyphora Settings";
inline constexpr wchar_t ABOUT_TITLE[] = L"About Glyphora";

} // namespace glyphora
