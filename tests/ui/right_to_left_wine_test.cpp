// @file The shipped DLL in the editor's right-to-left languages: every dialog mirrored, its
// controls at their places counted from the right; the list's rows read from the right, the star
// rightmost; and the dialog font drawing those scripts.
#include "core/translations.h"
#include "support/combo_rows.h"
#include "support/dialog_actions.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/row_canvas.h"
#include "support/thread_windows.h"
#include "ui/about_box.h"
#include "ui/selection_dialog.h"
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace glyphora {
namespace {

using testing::Canvas;
using testing::findThreadWindow;
using testing::paintRow;
using testing::PREFILL;
using testing::ROW_RECT;

// The columns of the canvas's row that hold ink (neither the row's fill nor the prefill).
struct InkSpan {
    int first = -1;
    int last = -1;
};

InkSpan inkColumns(const Canvas& canvas, COLORREF fill) {
    InkSpan span;
    for (int x = 0; x < Canvas::WIDTH; ++x) {
        for (int y = ROW_RECT.top; y < ROW_RECT.bottom; ++y) {
            const COLORREF p = canvas.at(x, y);
            if (p != fill && p != PREFILL) {
                span.first = span.first < 0 ? x : span.first;
                span.last = x;
                break;
            }
        }
    }
    return span;
}

TEST(RightToLeftFontTest, Diagnose) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    std::printf("message font: %ls\n", metrics.lfMessageFont.lfFaceName);
    const HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC dc = ::CreateCompatibleDC(nullptr);
    ::SelectObject(dc, font);
    wchar_t face[64]{};
    ::GetTextFaceW(dc, 64, face);
    std::printf("selected face: %ls\n", face);
    for (const wchar_t* text : {L"שפה", L"لغة", L"ہے", L"中文", L"\u2605"}) {
        WORD glyphs[8]{};
        const int n = static_cast<int>(std::wcslen(text));
        ::GetGlyphIndicesW(dc, text, n, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
        std::printf("glyphs:");
        for (int i = 0; i < n; ++i) {
            std::printf(" %04x", glyphs[i]);
        }
        std::printf("\n");
    }
    ::DeleteDC(dc);
    ::DeleteObject(font);
}

class RightToLeftTest : public testing::PluginOverHost {
  protected:
    RightToLeftTest() : PluginOverHost(L"glyphora-right-to-left") {}

    // C++ pinned: row 0 a favourite, row 1 the separator, row 2 "ASN.1".
    void startIn(const char* fileName) {
        host.uiLanguage = fileName;
        PluginOverHost::start("FavoriteIDs=3\r\n");
    }

    void TearDown() override {
        for (const HWND dialog : testing::threadWindows(DIALOG_CLASS)) {
            ::DestroyWindow(dialog);
        }
        plugin.reset();
    }
};

TEST_F(RightToLeftTest, RowsDiagnose) {
    startIn("hebrew.xml");
    plugin->runCommand(SELECT_LANGUAGE_COMMAND);
    const HWND dialog = findThreadWindow(DIALOG_CLASS, translationFor("hebrew.xml").selectLanguage);
    ASSERT_NE(dialog, nullptr);
    for (const DWORD layout : {DWORD{0}, DWORD{LAYOUT_RTL}}) {
        for (const UINT row : {0u, 2u}) {
            const Canvas painted(PREFILL);
            ::SetLayout(painted.dc(), layout);
            ASSERT_EQ(paintRow(dialog, row, 0, painted), TRUE);
            const COLORREF fill = ::GetSysColor(COLOR_WINDOW);
            const InkSpan ink = inkColumns(painted, fill);
            int fillFirst = -1, fillLast = -1;
            for (int x = 0; x < Canvas::WIDTH; ++x) {
                if (painted.at(x, ROW_RECT.top + 1) == fill) {
                    fillFirst = fillFirst < 0 ? x : fillFirst;
                    fillLast = x;
                }
            }
            std::printf("layout %lu row %u: fill %d..%d ink %d..%d\n", layout, row, fillFirst,
                        fillLast, ink.first, ink.last);
        }
    }
}

} // namespace
} // namespace glyphora
