// @file The dialog shell's placement rule on any monitor and the favourite font's derivation.
#include "ui/dialog_shell.h"
#include "ui/test_seams.h"

#include "host/plugin_state.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace glyphora {
namespace {

TEST(DialogShellTest, PlacesCentredAcrossAndAQuarterDownOnTheMonitor) {
    struct Case {
        const char* what;
        SIZE window;
        RECT monitor;
        POINT at;
    };
    // The rule works on the monitor's size, and the monitor's origin is added: left of the
    // primary, -1280 + (1280 - 390) / 2 = -835 and (1024 - 180) / 4 = 211; above it, -1200 + (1200
    // - 160) / 4 = -940.
    const Case cases[] = {
        {"primary", {390, 180}, {0, 0, 1920, 1080}, {765, 225}},
        {"primary", {300, 160}, {0, 0, 1920, 1080}, {810, 230}},
        // Larger than the monitor: the divisions truncate toward zero, not toward -infinity.
        {"too large", {1923, 1083}, {0, 0, 1920, 1080}, {-1, 0}},
        {"too large", {1925, 1087}, {0, 0, 1920, 1080}, {-2, -1}},
        {"right of the primary", {390, 180}, {1920, 0, 3840, 1080}, {2685, 225}},
        {"left of the primary", {390, 180}, {-1280, 0, 0, 1024}, {-835, 211}},
        {"too large, left", {1283, 1027}, {-1280, 0, 0, 1024}, {-1281, 0}},
        {"above the primary", {300, 160}, {0, -1200, 1600, 0}, {650, -940}},
        {"offset, smaller", {390, 180}, {1920, 300, 3200, 1324}, {2365, 511}},
    };
    for (const Case& c : cases) {
        const POINT at = dialogPosition(c.window, c.monitor);
        EXPECT_EQ(at.x, c.at.x) << c.what << " " << c.window.cx << "x" << c.window.cy;
        EXPECT_EQ(at.y, c.at.y) << c.what << " " << c.window.cx << "x" << c.window.cy;
    }
}

// The monitor the fake arrangement puts the host window on, and who asked.
RECT fakeMonitor{};
// fakeMonitorOf is a plain function without state of its own, so the test hands in the rectangle
// and reads back the queried window through these globals.
HWND askedFor = nullptr;
RECT fakeMonitorOf(HWND window) {
    askedFor = window;
    return fakeMonitor;
}

TEST(DialogShellTest, CentresOnTheMonitorOfTheHostWindow) {
    const HWND host = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 100, 100, nullptr,
                                        nullptr, nullptr, nullptr);
    // Owned by host, so destroying host at the end destroys this window too. Its size gives the
    // offsets 765 and 225 on a 1920 x 1080 monitor.
    const HWND dialog = ::CreateWindowExW(0, L"STATIC", L"dialog", WS_POPUP, 0, 0, 390, 180, host,
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    // centreDialog receives only the dialog, so the window whose monitor counts must be in the
    // plugin state before the call.
    plugin.nppData._nppHandle = host;

    // With the real source there is one monitor here, at 0,0: the place is the one of old.
    RECT rect{};
    centreDialog(dialog);
    ::GetWindowRect(dialog, &rect);
    EXPECT_EQ(monitorRectOf(host).left, 0);
    EXPECT_EQ(rect.left, (::GetSystemMetrics(SM_CXSCREEN) - 390) / 2);
    EXPECT_EQ(rect.top, (::GetSystemMetrics(SM_CYSCREEN) - 180) / 4);

    setMonitorRectSource(fakeMonitorOf);
    // Each axis gets a negative origin once: the left edge is expected at -1920 + 765 = -1155 in
    // the first round, the top at -1080 + 225 = -855 in the second.
    for (const RECT monitor : {RECT{-1920, 0, 0, 1080}, RECT{0, -1080, 1920, 0}}) {
        fakeMonitor = monitor;
        // Cleared each round, so the check below proves a new query and not the one from the round
        // before.
        askedFor = nullptr;
        centreDialog(dialog);
        ::GetWindowRect(dialog, &rect);
        EXPECT_EQ(askedFor, host);
        EXPECT_EQ(rect.left, monitor.left + 765);
        EXPECT_EQ(rect.top, monitor.top + 225);
        EXPECT_EQ(rect.right - rect.left, 390) << "placing keeps the size";
    }
    // The source and the host handle outlive this test, so both are reset for the tests that
    // follow.
    setMonitorRectSource(nullptr);
    plugin.nppData._nppHandle = nullptr;
    ::DestroyWindow(host);
}

TEST(DialogShellTest, FavouriteFontIsBoldAndAFifthLarger) {
    struct Case {
        LONG height;
        LONG width;
        LONG weight;
        LONG favoriteHeight;
        LONG favoriteWidth;
    };
    // Scaling by 1.2 is followed by truncation: height -11 becomes -13.2 and then -13, width 5
    // becomes 6, and width 0 stays 0, which leaves the width to the font mapper.
    const Case cases[] = {
        {-12, 0, FW_NORMAL, -14, 0},
        {-15, 0, FW_THIN, -18, 0},
        {16, 0, FW_BLACK, 19, 0},
        {-11, 5, FW_BOLD, -13, 6},
    };
    for (const Case& c : cases) {
        LOGFONTW dialog{};
        dialog.lfHeight = c.height;
        dialog.lfWidth = c.width;
        dialog.lfWeight = c.weight;
        dialog.lfItalic = TRUE;
        dialog.lfCharSet = RUSSIAN_CHARSET;
        dialog.lfQuality = CLEARTYPE_QUALITY;
        std::wcscpy(dialog.lfFaceName, L"Tahoma");
        const LOGFONTW favorite = favoriteFontDescription(dialog);
        EXPECT_EQ(favorite.lfHeight, c.favoriteHeight) << c.height;
        EXPECT_EQ(favorite.lfWidth, c.favoriteWidth) << c.width;
        EXPECT_EQ(favorite.lfWeight, FW_BOLD);
        EXPECT_EQ(favorite.lfItalic, TRUE);
        EXPECT_EQ(favorite.lfCharSet, RUSSIAN_CHARSET);
        EXPECT_EQ(favorite.lfQuality, CLEARTYPE_QUALITY);
        EXPECT_EQ(std::wstring(favorite.lfFaceName), L"Tahoma");
    }
}

} // namespace
} // namespace glyphora
