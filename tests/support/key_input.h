// @file Keyboard input posted to a window the way the keyboard driver queues it.
#pragma once

#include <windows.h>

namespace glyphora::testing {

// WM_KEYDOWN then WM_KEYUP for a virtual key, with the scan code and transition bits set.
void postKeyPress(HWND window, UINT virtualKey);

// The WM_CHAR that TranslateMessage would make for a typed character.
void postCharacter(HWND window, wchar_t character);

} // namespace glyphora::testing
