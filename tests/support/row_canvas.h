// @file Painting the selection list's rows through its dialog procedure into a bitmap to read back.
#pragma once

#include <windows.h>

#include <string>

namespace glyphora::testing {

// The dialog procedure itself, to see what it answers (SendMessageW to a dialog does not
// return the procedure's TRUE or FALSE).
INT_PTR callProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A 32-bit top-down DIB section in a memory DC, to read back what was painted.
class Canvas {
  public:
    static constexpr int WIDTH = 260;
    static constexpr int HEIGHT = 80;

    explicit Canvas(COLORREF background);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    COLORREF at(int x, int y) const;
    // Pixels that differ from `other`'s.
    int differences(const Canvas& other) const;

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    DWORD* bits_ = nullptr;
};

inline constexpr COLORREF PREFILL = RGB(12, 34, 56);
// Away from the canvas's corner, so that a painter ignoring the rectangle's origin shows.
inline constexpr RECT ROW_RECT{10, 30, 240, 55};

// The colours a row should be painted in.
struct RowColours {
    COLORREF background;
    COLORREF text;
    COLORREF selectedBackground;
    COLORREF selectedText;
};
RowColours systemRowColours();

// Has the selection dialog paint list row `row` in `state` into ROW_RECT of the canvas.
INT_PTR paintRow(HWND dialog, UINT row, UINT state, const Canvas& canvas);

enum class Reading { LeftToRight, RightToLeft };

// A row as it should look: filled, its text 3 pixels in from where its reading starts (the right
// for right-to-left, read so) and vertically centred, and the focus rectangle when focused.
void paintExpectedRow(const Canvas& canvas, const std::wstring& text, HFONT font, UINT state,
                      const RowColours& colours = systemRowColours(),
                      Reading reading = Reading::LeftToRight);

// The favourite font made from the dialog font, bold and a fifth larger; the caller deletes it.
HFONT makeExpectedFavoriteFont(HFONT dialogFont);

} // namespace glyphora::testing
