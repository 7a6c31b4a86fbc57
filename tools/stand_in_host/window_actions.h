// @file What a script does to the windows of the host's thread: buttons, drop-downs, screenshots.
#pragma once

#include <windows.h>

#include <string>

namespace glyphora::standin {

// The visible top-level window of the calling thread titled exactly `title`, front-most first;
// null when there is none.
HWND findThreadWindowTitled(const std::wstring& title);

// Whether a visible, enabled top-level window of the calling thread has a button labelled `text`.
bool hasButton(const std::wstring& text);

// Presses the button labelled `text` in the front-most visible, enabled top-level window of the
// calling thread that has one, as a mouse click does (BM_CLICK). False when none has.
bool clickButton(const std::wstring& text);

// Whether a visible, enabled top-level window of the calling thread has a drop-down with the
// row `text`.
bool hasRow(const std::wstring& text);

// The titles of the calling thread's visible top-level windows, front-most first, quoted and
// joined by ", ": what a failed step saw.
std::wstring threadWindowTitles();

// Selects the row `text` of a drop-down in the front-most visible, enabled top-level window of
// the calling thread that has one, and tells its owner as the drop-down does when a user picks
// a row (CBN_SELCHANGE). False when none has.
bool chooseRow(const std::wstring& text);

// Saves the window as the screen shows it, with any list dropped down from its drop-downs, to
// a BMP file. False when the window is not on the screen or the file could not be written.
bool saveWindowScreenshot(HWND window, const std::wstring& path);

} // namespace glyphora::standin
