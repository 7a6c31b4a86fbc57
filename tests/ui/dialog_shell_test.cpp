// @file The dialog shell's placement rule and the favourite font's derivation.
#include "ui/dialog_shell.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace glyphora {
namespace {

TEST(DialogShellTest, PlacesCentredAcrossAndAQuarterDown) {
    struct Case {
        SIZE window;
        SIZE screen;
        POINT at;
    };
    // The free width is halved and the free height quartered: (1920 - 390) / 2 = 765 and (1080 -
    // 180) / 4 = 225. For the 1923 x 1083 window both differences are -3, and -3 / 2 gives -1
    // while -3 / 4 gives 0.
    const Case cases[] = {
        {{390, 180}, {1920, 1080}, {765, 225}},
        {{300, 160}, {1920, 1080}, {810, 230}},
        // Larger than the screen: the divisions truncate toward zero, not toward -infinity.
        {{1923, 1083}, {1920, 1080}, {-1, 0}},
        {{1925, 1087}, {1920, 1080}, {-2, -1}},
    };
    for (const Case& c : cases) {
        const POINT at = dialogPosition(c.window, c.screen);
        EXPECT_EQ(at.x, c.at.x) << c.window.cx << "x" << c.window.cy;
        EXPECT_EQ(at.y, c.at.y) << c.window.cx << "x" << c.window.cy;
    }
}

TEST(DialogShellTest, FavouriteFontIsBoldAndAFifthLarger) {
    struct Case {
        LONG height;
        LONG width;
        LONG weight;
        LONG favoriteHeight;
        LONG favoriteWidth;
    };
    // Height and width are multiplied by 1.2 and cut toward zero with the sign kept: -12 gives
    // -14.4 and then -14, 16 gives 19.2 and then 19. The weight becomes FW_BOLD even when the
    // dialog font is heavier.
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
        // These attributes are nonzero, so a description built anew instead of copied from the
        // dialog font would fail below.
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
