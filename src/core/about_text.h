// @file The About box's texts: its content with the link mark-up, its pieces around the link
// lines, and where each link leads.
#pragma once

#include "core/translations.h"

#include <array>
#include <string>
#include <string_view>

namespace glyphora {

// The href keys of the two links; nothing else is ever opened.
inline constexpr std::wstring_view WEBSITE_LINK = L"website";
inline constexpr std::wstring_view EMAIL_LINK = L"email";

// A link line of the content: its translated label, then its one link in the link control's
// mark-up, which shows `shown`.
struct LinkLineText {
    std::wstring_view label;
    std::wstring link;
    std::wstring_view shown;
};

// The website's line, then the contact's.
std::array<LinkLineText, 2> linkLineTexts(const UiTexts& texts);

// The whole content in `texts`' language, with the mark-up for the two links.
std::wstring aboutContentText(const UiTexts& texts);

// The content's plain text before its first link line and after its last one, without the
// blank lines around them, which the box shows as gaps.
struct ContentPieces {
    std::wstring above;
    std::wstring below;
};
ContentPieces splitAtLinkLines(std::wstring_view content);

// What the link `href` opens: the web page for "website", a mailto: address for "email", and
// empty for any other key.
std::wstring aboutLinkTarget(std::wstring_view href);

} // namespace glyphora
