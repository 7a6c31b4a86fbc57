// @file The About box's content, put together from the translation and our own mark-up.
#include "core/about_text.h"

#include "core/version.h"

#include <algorithm>
#include <initializer_list>

namespace glyphora {
namespace {

// L"" widens the generated narrow texts.
constexpr wchar_t VERSION[] = L"" GLYPHORA_SHORT_VERSION_TEXT;
constexpr wchar_t PROJECT_WEB_PAGE[] = L"" GLYPHORA_HOMEPAGE_TEXT;
constexpr wchar_t CONTACT_EMAIL[] = L"hello@glyphora.example.org";

// Puts both pieces in as they are, without escaping: a quote in `href` or a tag in `shown` would
// break the mark-up. The callers pass constants only.
std::wstring linkMarkup(std::wstring_view href, std::wstring_view shown) {
    std::wstring markup = L"<a href=\"";
    markup += href;
    markup += L"\">";
    markup += shown;
    markup += L"</a>";
    return markup;
}

// Strips line feeds alone, so leading spaces and blank lines inside the text stay: "\n\nab\nc\n"
// gives "ab\nc".
std::wstring trimmedLines(std::wstring_view text) {
    const std::size_t first = text.find_first_not_of(L'\n');
    // Empty text or nothing but line feeds; going on would pass npos to substr, which throws.
    if (first == std::wstring_view::npos) {
        return {};
    }
    return std::wstring(text.substr(first, text.find_last_not_of(L'\n') + 1 - first));
}

} // namespace

// The label is a view, so the result must not outlive the text it was taken from in `texts`.
std::array<LinkLineText, 2> linkLineTexts(const UiTexts& texts) {
    return {{{texts.websiteLabel, linkMarkup(WEBSITE_LINK, PROJECT_WEB_PAGE), PROJECT_WEB_PAGE},
             {texts.contactLabel, linkMarkup(EMAIL_LINK, CONTACT_EMAIL), CONTACT_EMAIL}}};
}

std::wstring aboutContentText(const UiTexts& texts) {
    // The mark-up, the addresses and the bullets are ours; only the words are translated, so
    // that no translation can break a link.
    std::wstring text;
    // Joins the pieces and ends the line; an empty list therefore makes a blank line.
    const auto line = [&text](std::initializer_list<std::wstring_view> pieces) {
        for (const std::wstring_view piece : pieces) {
            text += piece;
        }
        text += L'\n';
    };
    line({texts.versionLabel, VERSION});
    line({texts.credit});
    line({});
    // The link lines stand together because splitAtLinkLines drops everything from the first to
    // the last of them.
    for (const LinkLineText& link : linkLineTexts(texts)) {
        line({link.label, link.link});
    }
    line({});
    line({texts.description});
    line({});
    line({texts.featuresHeading});
    line({L"\u2022 ", texts.featureDropDown});
    line({L"\u2022 ", texts.featureAutoShow});
    line({L"\u2022 ", texts.featurePin});
    line({L"  ", texts.featurePinEviction});
    line({L"\u2022 ", texts.featureListSize});
    line({});
    line({texts.feedback});
    text += L'\n';
    return text;
}

// Cuts at whole lines, so the label in front of a link goes with it. Without a link, all the text
// counts as being above.
ContentPieces splitAtLinkLines(std::wstring_view content) {
    const std::size_t firstLink = content.find(L"<a ");
    const std::size_t lastLink = content.rfind(L"</a>");
    if (firstLink == std::wstring_view::npos || lastLink == std::wstring_view::npos) {
        return {trimmedLines(content), {}};
    }
    const std::size_t linksStart = content.rfind(L'\n', firstLink) + 1; // npos + 1 is 0
    // A last link line without a line feed gives npos; capped at the size, it leaves an empty
    // piece below instead of making substr throw.
    const std::size_t linksEnd = std::min(content.find(L'\n', lastLink), content.size());
    return {trimmedLines(content.substr(0, linksStart)), trimmedLines(content.substr(linksEnd))};
}

std::wstring aboutLinkTarget(std::wstring_view href) {
    if (href == WEBSITE_LINK) {
        return PROJECT_WEB_PAGE;
    }
    if (href == EMAIL_LINK) {
        return std::wstring(L"mailto:") + CONTACT_EMAIL;
    }
    return {};
}

} // namespace glyphora
