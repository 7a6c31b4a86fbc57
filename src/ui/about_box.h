// @file The "showAboutBox" command: a dialog with the version, credits, links and features.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace glyphora {

inline constexpr int IDC_ABOUT_HEADING = 1010;
inline constexpr int IDC_ABOUT_LINK = 1011;
// The content's plain text above and below its link lines.
inline constexpr int IDC_ABOUT_TEXT_ABOVE = 1012;
inline constexpr int IDC_ABOUT_TEXT_BELOW = 1013;

// The box's content text, with the link control's mark-up for the two links.
std::wstring aboutContentText();

// Opens the web page for the link "website" and the mail address for "email"; nothing else.
void openAboutLink(std::wstring_view href);

// Shows the box over the host window, which it keeps disabled meanwhile, and returns when it is
// closed. Where the process has no common controls of version 6 loaded, it shows nothing.
void showAboutBox();

// The open About box, or null.
HWND aboutBoxWindow();

} // namespace glyphora
