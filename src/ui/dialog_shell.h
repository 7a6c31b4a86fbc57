// @file What both template-less dialogs share: creation, fonts, child controls, placement, ending.
#pragma once

#include "win/win32_handle.h"

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string_view>

namespace glyphora {

// A font that lives while the process-wide slot or any open dialog still holds it, so a font
// replaced while another dialog uses it is deleted only once that dialog has gone.
using SharedFont = std::shared_ptr<const UniqueFont>;

// The system message font, given to every dialog control; null until first made.
HFONT dialogFont();
SharedFont sharedDialogFont();
// The bold copy, 1.2 times taller and wider, for favourite rows; null until first made.
HFONT favoriteFont();
SharedFont sharedFavoriteFont();

// Creates the hidden "#32770" window over the host window, attaches `procedure`, sends
// WM_INITDIALOG, then shows it. Sizes are at 96 DPI and scaled to the system DPI.
HWND createDialogWindow(const wchar_t* title, DWORD style, int width, int height,
                        DLGPROC procedure);

// Remakes the dialog font from the system's message font; on failure keeps the previous one.
void refreshDialogFont();
// Derives the favourite font from the dialog font; does nothing while there is none.
void makeFavoriteFont();

// Creates one child control with the dialog font. Geometry is at 96 DPI, scaled here. In a
// right-to-left UI language it reads from the right (WS_EX_RTLREADING), whatever `exStyle` says.
HWND addChildControl(HWND dialog, DWORD exStyle, const wchar_t* className, const wchar_t* text,
                     DWORD style, int x, int y, int width, int height, int id);

// What a control draws beside its text, which the text's room must also hold.
enum class TextRoom { Label, CheckBox, PushButton };

// One control's text and the width, at 96 DPI, it may take in that control.
struct FittedText {
    const wchar_t* text;
    TextRoom room;
    int width;
};

// Where a translation is wider than its room, widens the whole dialog by one factor: the window
// and every later control's x and width (addChildControl applies it). Heights stay. With every
// text fitting, nothing changes. Called in WM_INITDIALOG after refreshDialogFont.
void widenToFit(HWND dialog, std::initializer_list<FittedText> texts);

// The width of `text` on one line in `control`'s font.
int singleLineTextWidth(HWND control, std::wstring_view text);

// The width a check box needs for its text in its own font: the box, the gap and the text.
int checkBoxWidthNeeded(HWND checkBox);

// Widens each check box of the dialog that is narrower than checkBoxWidthNeeded. The host's
// theming sizes check boxes to its own measure of their text, which cuts a letter off some;
// called after it.
void widenCheckBoxesToFit(HWND dialog);

// Centres the dialog horizontally and puts it a quarter of the free height from the top of the
// monitor that shows the host window.
void centreDialog(HWND dialog);

// Destroys a modeless dialog with its controls. EndDialog is for modal dialogs: it would enable
// the owner again, also while a modal window of the host's own keeps it disabled.
void closeDialog(HWND dialog);

// A 96-DPI pixel value at the system DPI (the host is system-DPI aware).
int scaleForDpi(int pixels);

// Where centreDialog puts a window of this size on a monitor with that rectangle.
POINT dialogPosition(SIZE window, RECT monitor);

// The whole rectangle of the monitor that shows `window`, or of the one nearest to it.
RECT monitorRectOf(HWND window);

// The favourite font's LOGFONT derived from the dialog font's.
LOGFONTW favoriteFontDescription(LOGFONTW dialog);

} // namespace glyphora
