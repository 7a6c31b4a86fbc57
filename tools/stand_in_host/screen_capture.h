// @file Saves a rectangle of the screen as a 32-bit BMP file, for screenshots of the dialogs.
#pragma once

#include <windows.h>

#include <string>

namespace glyphora::standin {

// Copies the rectangle from the screen (every window on it, a dropped list included) and
// writes it to `path`; returns whether both worked.
bool saveScreenRect(const RECT& rect, const std::wstring& path);

// The window's outer rectangle on the screen.
RECT screenRectOf(HWND window);

} // namespace glyphora::standin
