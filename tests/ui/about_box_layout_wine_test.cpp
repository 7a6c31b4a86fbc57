// @file The About box's link lines in every UI language at the system DPI: each label beside its
// link on one line, neither cut nor overlapping the other, inside the box, the label first in
// reading order (on the right when mirrored).
//
// Run once per DPI through scripts/wine/with-dpi-prefix; on common controls version 6, as the
// editor runs, so that the link control exists.
#include "core/host_protocol.h"
#include "core/translations.h"
#include "support/dialog_actions.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/thread_windows.h"
#include "ui/about_box.h"
#include "win/win32_handle.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace glyphora {
namespace {

using testing::windowText;

// `text` on one line in `control`'s font.
SIZE singleLineExtent(HWND control, std::wstring_view text) {
    const WindowDc dc(control);
    const SelectedObject font(dc.get(),
                              reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT rect{};
    ::DrawTextW(dc.get(), text.data(), static_cast<int>(text.size()), &rect,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return SIZE{rect.right, rect.bottom};
}

// What a link control shows of its mark-up: the text between the tags.
std::wstring shownLinkText(const std::wstring& markup) {
    const std::size_t start = markup.find(L'>') + 1;
    return markup.substr(start, markup.rfind(L"</a>") - start);
}

RECT placeIn(HWND box, HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// In a mirrored box MapWindowPoints swaps the edges; these are the box's own coordinates, left
// counted from its reading edge.
RECT ordered(RECT rect) {
    if (rect.left > rect.right) {
        std::swap(rect.left, rect.right);
    }
    return rect;
}

void expectLinkLinesFit(HWND box, bool rightToLeft) {
    RECT client{};
    ::GetClientRect(box, &client);
    const struct {
        const char* name;
        int label;
        int link;
    } lines[] = {
        {"website", IDC_ABOUT_WEBSITE_LABEL, IDC_ABOUT_WEBSITE_LINK},
        {"contact", IDC_ABOUT_CONTACT_LABEL, IDC_ABOUT_CONTACT_LINK},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.name);
        const HWND label = ::GetDlgItem(box, line.label);
        const HWND link = ::GetDlgItem(box, line.link);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(link, nullptr);
        const RECT labelRect = ordered(placeIn(box, label));
        const RECT linkRect = ordered(placeIn(box, link));
        const std::wstring labelText = windowText(label);
        const std::wstring linkText = shownLinkText(windowText(link));
        const SIZE labelNeeds = singleLineExtent(label, labelText);
        const SIZE linkNeeds = singleLineExtent(link, linkText);
        std::printf("  %s: label %ld of %ld px, link %ld of %ld px\n", line.name, labelNeeds.cx,
                    labelRect.right - labelRect.left, linkNeeds.cx, linkRect.right - linkRect.left);

        EXPECT_FALSE(labelText.empty());
        EXPECT_LE(labelNeeds.cx, labelRect.right - labelRect.left) << "the label is cut";
        EXPECT_LE(labelNeeds.cy, labelRect.bottom - labelRect.top) << "the label is cut";
        EXPECT_LE(linkNeeds.cx, linkRect.right - linkRect.left) << "the link is cut or wrapped";
        // The link control lays its text out itself: at its width the link takes one line.
        SIZE ideal{};
        const LRESULT idealHeight =
            ::SendMessageW(link, LM_GETIDEALHEIGHT, linkRect.right - linkRect.left,
                           reinterpret_cast<LPARAM>(&ideal));
        EXPECT_LE(std::max<LRESULT>(idealHeight, ideal.cy), linkRect.bottom - linkRect.top);
        EXPECT_LT(std::max<LRESULT>(idealHeight, ideal.cy), 2 * linkNeeds.cy) << "two lines";

        EXPECT_EQ(labelRect.top, linkRect.top) << "on one line";
        EXPECT_LE(labelRect.right, linkRect.left) << "the label overlaps its link";
        EXPECT_GE(labelRect.left, 0);
        EXPECT_LE(linkRect.right, client.right) << "the link runs out of the box";

        // On the screen: the label first where the language reads from.
        RECT labelScreen{}, linkScreen{};
        ::GetWindowRect(label, &labelScreen);
        ::GetWindowRect(link, &linkScreen);
        if (rightToLeft) {
            EXPECT_GE(labelScreen.left, linkScreen.right) << "the label is to be on the right";
            EXPECT_NE(::GetWindowLongW(label, GWL_EXSTYLE) & WS_EX_RTLREADING, 0);
        } else {
            EXPECT_LE(labelScreen.right, linkScreen.left) << "the label is to be on the left";
        }
    }
}

class AboutBoxLayoutTest : public testing::PluginOverHost {
  protected:
    AboutBoxLayoutTest() : PluginOverHost(L"glyphora-about-layout") {}
    HMODULE commonControls = ::LoadLibraryW(L"comctl32.dll");
    ~AboutBoxLayoutTest() override { ::FreeLibrary(commonControls); }
};

TEST_F(AboutBoxLayoutTest, EveryLanguagesLinkLinesFitSideBySide) {
    for (const UiTexts& language : allTranslations()) {
        const UiTexts* texts = &language;
        const char* fileName = *texts->fileName != '\0' ? texts->fileName : "english.xml";
        SCOPED_TRACE(fileName);
        std::printf("%s\n", fileName);
        host.uiLanguage = fileName;
        start();
        plugin->notify(NPPN_NATIVELANGCHANGED, 0, host.window());
        bool shown = false;
        testing::driveModal([&] { plugin->runCommand(ABOUT_COMMAND); }, texts->aboutTitle,
                            [&](HWND box) {
                                shown = true;
                                expectLinkLinesFit(box, texts->rightToLeft);
                                ::SendMessageW(box, WM_COMMAND, IDOK, 0);
                            });
        EXPECT_TRUE(shown);
        plugin.reset();
    }
}

} // namespace
} // namespace glyphora
