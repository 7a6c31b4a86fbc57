// @file The two dialogs' controls as the tests expect them to be made, at 96 DPI, in creation
// order.
#pragma once

#include "support/creation_log.h"

#include <windows.h>

namespace glyphora::testing {

// Rows of literal window arguments for a test to hold against the windows that a CreationLog
// recorded. Each row fills ExpectedControl by position, so the extended style comes before the
// style and the last four numbers are x, y, width and height. Row order matters as much as the
// values, since childrenOf returns windows in creation order.
inline constexpr ExpectedControl SELECTION_DIALOG_CONTROLS[] = {
    {1002, L"STATIC", L"Select programming language for current tab:", 0, WS_CHILD | WS_VISIBLE, 20,
     20, 400, 25},
    {1001, L"COMBOBOX", L"", WS_EX_CLIENTEDGE,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
         CBS_HASSTRINGS,
     20, 50, 230, 200},
    {1003, L"BUTTON", L"Favorite", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 280, 40,
     70, 50},
    {1004, L"STATIC", L"", 0, WS_CHILD | WS_VISIBLE, 20, 95, 350, 20},
    {IDOK, L"BUTTON", L"OK", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 80, 125, 80, 32},
    {IDCANCEL, L"BUTTON", L"Cancel", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 220, 125, 80, 32},
};

// Creation order, not id order: 1020 comes before 1008. The check boxes step down by 30 from y 45
// and are 25 high, so the last ends at 130, 10 above the buttons at 140.
inline constexpr ExpectedControl SETTINGS_DIALOG_CONTROLS[] = {
    {0, L"STATIC", L"Maximum favorite items:", 0, WS_CHILD | WS_VISIBLE, 20, 15, 200, 25},
    {1006, L"COMBOBOX", L"", WS_EX_CLIENTEDGE,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 180, 12, 50, 200},
    {1007, L"BUTTON", L"Show automatically on new tabs", 0,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 20, 45, 350, 25},
    {1010, L"BUTTON", L"Apply the suggestion to new tabs by itself", 0,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 20, 75, 350, 25},
    {1020, L"BUTTON", L"New tabs take the language of the tab they are opened from", 0,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 20, 105, 350, 25},
    {1008, L"BUTTON", L"Apply", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 100, 140, 80,
     32},
    {1009, L"BUTTON", L"Cancel", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 220, 140,
     80, 32},
};

} // namespace glyphora::testing
