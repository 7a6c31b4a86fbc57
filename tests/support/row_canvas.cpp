// @file Row painting into a DIB section, for pixel checks of the selection list.
#include "support/row_canvas.h"

#include "ui/selection_dialog.h"

namespace glyphora::testing {

// Paints list rows into an in-memory bitmap in two ways, so that their pixels can be compared.
// paintRow has the dialog draw a row, by handing WM_DRAWITEM straight to its procedure through
// callProcedure, which keeps the procedure's own return value. paintExpectedRow draws the same row
// with plain GDI calls. Both use ROW_RECT, so two canvases with the same background can be set
// against each other with differences().
INT_PTR callProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto procedure = reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    return procedure(dialog, message, wParam, lParam);
}

Canvas::Canvas(COLORREF background) {
    BITMAPINFO info{};
    // The negative height puts the top row first in memory, and 32-bit pixels need no padding
    // between rows, so pixel (x, y) is at y * WIDTH + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), WIDTH, -HEIGHT, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<DWORD*>(bits);
    previous_ = ::SelectObject(dc_, bitmap_);
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        // A DIB pixel has red in the high colour byte, where a COLORREF has it in the low one:
        // RGB(12, 34, 56) is stored as 0x0C2238. at() turns it back.
        bits_[i] = GetRValue(background) << 16 | GetGValue(background) << 8 | GetBValue(background);
    }
}

Canvas::~Canvas() {
    ::SelectObject(dc_, previous_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
}

// GDI may batch drawing calls, so they are flushed before the bitmap's memory is read directly.
COLORREF Canvas::at(int x, int y) const {
    ::GdiFlush();
    const DWORD pixel = bits_[y * WIDTH + x];
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

int Canvas::differences(const Canvas& other) const {
    ::GdiFlush();
    int count = 0;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        // The top byte is no part of the colour, so it is masked out of the comparison.
        count += (bits_[i] & 0xFFFFFF) != (other.bits_[i] & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

RowColours systemRowColours() {
    return {::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT),
            ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT)};
}

INT_PTR paintRow(HWND dialog, UINT row, UINT state, const Canvas& canvas) {
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    DRAWITEMSTRUCT item{ODT_COMBOBOX,
                        IDC_LANG_COMBO,
                        row,
                        ODA_DRAWENTIRE,
                        state,
                        combo,
                        canvas.dc(),
                        ROW_RECT,
                        static_cast<ULONG_PTR>(::SendMessageW(combo, CB_GETITEMDATA, row, 0))};
    return callProcedure(dialog, WM_DRAWITEM, IDC_LANG_COMBO, reinterpret_cast<LPARAM>(&item));
}

void paintExpectedRow(const Canvas& canvas, const std::wstring& text, HFONT font, UINT state,
                      const RowColours& colours, Reading reading) {
    const bool selected = (state & ODS_SELECTED) != 0;
    const HBRUSH brush =
        ::CreateSolidBrush(selected ? colours.selectedBackground : colours.background);
    ::FillRect(canvas.dc(), &ROW_RECT, brush);
    ::DeleteObject(brush);
    ::SetTextColor(canvas.dc(), selected ? colours.selectedText : colours.text);
    ::SetBkMode(canvas.dc(), TRANSPARENT);
    const HGDIOBJ previous = ::SelectObject(canvas.dc(), font);
    // With ROW_RECT running from 10 to 240, left-to-right text starts at 13 and right-to-left text
    // ends at 237.
    RECT textRect = ROW_RECT;
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (reading == Reading::RightToLeft) {
        textRect.right -= 3;
        format |= DT_RIGHT | DT_RTLREADING;
    } else {
        textRect.left += 3;
    }
    ::DrawTextW(canvas.dc(), text.c_str(), -1, &textRect, format);
    ::SelectObject(canvas.dc(), previous);
    // DrawFocusRect inverts the pixels it finds, so it has to come after the fill and the text.
    if ((state & ODS_FOCUS) != 0) {
        ::DrawFocusRect(canvas.dc(), &ROW_RECT);
    }
}

HFONT makeExpectedFavoriteFont(HFONT dialogFont) {
    LOGFONTW font{};
    ::GetObjectW(dialogFont, sizeof font, &font);
    font.lfWeight = FW_BOLD;
    // The cast drops the fraction and the sign survives: a height of -12 becomes -14. A width of 0
    // stays 0, which leaves the choice to the font mapper.
    font.lfHeight = static_cast<LONG>(font.lfHeight * 1.2);
    font.lfWidth = static_cast<LONG>(font.lfWidth * 1.2);
    return ::CreateFontIndirectW(&font);
}

} // namespace glyphora::testing
