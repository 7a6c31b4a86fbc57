// @file The "showAboutBox" command: a dialog with the version, credits, links and features.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace glyphora {

inline constexpr int IDC_ABOUT_HEADING = 1010;
// The content's plain text above and below its link lines.
inline constexpr int IDC_ABOUT_TEXT_ABOVE = 1012;
inline constexpr int IDC_ABOUT_TEXT_BELOW = 1013;
// Each link line: its label, a static, and its one link, a link control beside it.
inline constexpr int IDC_ABOUT_WEBSITE_LABEL = 1014;
inline constexpr int IDC_ABOUT_WEBSITE_LINK = 1011;
inline constexpr int IDC_ABOUT_CONTACT_LABEL = 1015;
inline constexpr int IDC_ABOUT_CONTACT_LINK = 1016;

// The box's content text, with the link control's mark-up for the two links.
std::wstring aboutContentText();

// Opens the web page for the link "website" and the mail address for "email"; nothing else.
void openAboutLink(std::wstring_view href);

// Shows the box over the host window, which it keeps disabled meanwhile, and returns when it is
// closed. Where the process has no common controls of version 6 loaded, it shows nothing.
void showAboutBox();

} // namespace glyphora
