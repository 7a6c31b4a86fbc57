// @file The "showAboutBox" command: a task dialog with the version, credits, links and features.
#pragma once

#include <windows.h>

#include <string>

namespace glyphora {

// The box's content text, with the task dialog's link mark-up for the two links.
std::wstring aboutContentText();

// Opens the web page for the link "website" and the mail address for "email"; nothing else.
// Returns S_OK for every notification, so OK closes the box and a link click leaves it open.
HRESULT CALLBACK aboutBoxCallback(HWND dialog, UINT notification, WPARAM wParam, LPARAM lParam,
                                  LONG_PTR referenceData);

// Shows the box over the host window and returns when it is closed. Where the process has no
// common controls of version 6 loaded, it shows nothing.
void showAboutBox();

} // namespace glyphora
