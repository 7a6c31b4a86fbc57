// @file Template-less dialogs: a "#32770" window, its procedure, its fonts and its controls.
#include "ui/dialog_shell.h"
#include "ui/test_seams.h"

#include "host/plugin_state.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace glyphora {
namespace {

static_assert(sizeof(NONCLIENTMETRICSW) == 504, "the record with iPaddedBorderWidth");
static_assert(sizeof(LOGFONTW) == 92);

constexpr DWORD DIALOG_EX_STYLE = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;

MonitorRectSource monitorRectSource = monitorRectOf;

SharedFont currentDialogFont;
SharedFont currentFavoriteFont;

SharedFont makeSharedFont(const LOGFONTW& description) {
    const HFONT font = ::CreateFontIndirectW(&description);
    return font != nullptr ? std::make_shared<const UniqueFont>(font) : nullptr;
}

// The dialog's widening in thousandths, kept in the dialog manager's slot for its owner; 0 (never
// set) means none.
constexpr int WIDTH_UNIT = 1000;

int widthFactor(HWND dialog) {
    const LONG_PTR factor = ::GetWindowLongPtrW(dialog, DWLP_USER);
    return factor > 0 ? static_cast<int>(factor) : WIDTH_UNIT;
}

int widened(HWND dialog, int pixels) {
    return ::MulDiv(pixels, widthFactor(dialog), WIDTH_UNIT);
}

// The pixels a text needs in its control: its extent in the dialog font plus what the control
// draws beside it. The check box's box and gap and the button's padding are generous estimates,
// so that a text that passes here is never cut on the screen. The check box also gets an average
// letter more: the editor's theming draws a larger box than the system's menu check, and the last
// glyph may overhang its advance.
int neededWidth(HDC dc, const FittedText& fitted) {
    const std::wstring_view text = fitted.text;
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    switch (fitted.room) {
    case TextRoom::CheckBox:
        return ::GetSystemMetrics(SM_CXMENUCHECK) + scaleForDpi(8) + metrics.tmAveCharWidth +
               extent.cx;
    case TextRoom::PushButton:
        return extent.cx + 2 * metrics.tmAveCharWidth;
    case TextRoom::Label:
        break;
    }
    return extent.cx;
}

int systemDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) {
        ::ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : 96;
}

// Read from the right in a right-to-left UI language; mirroring alone places a text, it does not
// set its reading order.
DWORD readingExStyle() {
    return uiTexts().rightToLeft ? WS_EX_RTLREADING : 0;
}

// Mirrored like the editor's own window in a right-to-left UI language: every control made in it
// inherits the layout, so each sits at its x counted from the right edge, and the caption reads
// from the right.
DWORD dialogExStyle() {
    return DIALOG_EX_STYLE | (uiTexts().rightToLeft ? WS_EX_LAYOUTRTL : 0) | readingExStyle();
}

bool isCheckBox(HWND control) {
    wchar_t className[16]{};
    ::GetClassNameW(control, className, static_cast<int>(std::size(className)));
    const LONG type = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return ::lstrcmpiW(className, L"Button") == 0 &&
           (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
            type == BS_AUTO3STATE);
}

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

HFONT dialogFont() {
    return currentDialogFont ? currentDialogFont->get() : nullptr;
}
SharedFont sharedDialogFont() {
    return currentDialogFont;
}
HFONT favoriteFont() {
    return currentFavoriteFont ? currentFavoriteFont->get() : nullptr;
}
SharedFont sharedFavoriteFont() {
    return currentFavoriteFont;
}

int scaleForDpi(int pixels) {
    return ::MulDiv(pixels, systemDpi(), 96);
}

HWND createDialogWindow(const wchar_t* title, DWORD style, int width, int height,
                        DLGPROC procedure) {
    const HWND dialog = ::CreateWindowExW(
        dialogExStyle(), L"#32770", title, style, CW_USEDEFAULT, CW_USEDEFAULT, scaleForDpi(width),
        scaleForDpi(height), plugin.nppData._nppHandle, nullptr, plugin.moduleInstance, nullptr);
    if (dialog == nullptr) {
        return nullptr;
    }
    // Attached before WM_INITDIALOG: an owner-drawn combo box asks the procedure for its row
    // height while it is being created there.
    ::SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    ::SendMessageW(dialog, WM_INITDIALOG, 0, 0);
    // The procedure may have ended the dialog during initialisation.
    if (::IsWindow(dialog)) {
        ::ShowWindow(dialog, SW_SHOW);
        ::UpdateWindow(dialog);
    }
    return dialog;
}

void refreshDialogFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        if (SharedFont font = makeSharedFont(metrics.lfMessageFont)) {
            currentDialogFont = std::move(font);
        }
    }
}

LOGFONTW favoriteFontDescription(LOGFONTW dialog) {
    dialog.lfWeight = FW_BOLD;
    // In whole numbers: x87 arithmetic (x86) makes -15 * 1.2 a hair above -18, cut to -17.
    dialog.lfHeight = dialog.lfHeight * 6 / 5;
    dialog.lfWidth = dialog.lfWidth * 6 / 5;
    return dialog;
}

void makeFavoriteFont() {
    if (dialogFont() == nullptr) {
        return;
    }
    LOGFONTW description{};
    if (::GetObjectW(dialogFont(), sizeof description, &description) != sizeof description) {
        return;
    }
    if (SharedFont font = makeSharedFont(favoriteFontDescription(description))) {
        currentFavoriteFont = std::move(font);
    }
}

void widenToFit(HWND dialog, std::initializer_list<FittedText> texts) {
    int factor = WIDTH_UNIT;
    {
        const WindowDc dc(dialog);
        const SelectedObject font(dc.get(), dialogFont());
        for (const FittedText& fitted : texts) {
            const int room = scaleForDpi(fitted.width);
            const int needed = neededWidth(dc.get(), fitted);
            if (room > 0 && needed > room) {
                // Rounded up, so that the widened room is never a pixel short.
                factor = std::max(factor, (needed * WIDTH_UNIT + room - 1) / room);
            }
        }
    }
    ::SetWindowLongPtrW(dialog, DWLP_USER, factor);
    if (factor == WIDTH_UNIT) {
        return;
    }
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    ::SetWindowPos(dialog, nullptr, 0, 0, widened(dialog, rect.right - rect.left),
                   rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND addChildControl(HWND dialog, DWORD exStyle, const wchar_t* className, const wchar_t* text,
                     DWORD style, int x, int y, int width, int height, int id) {
    const HWND control = ::CreateWindowExW(
        exStyle | readingExStyle(), className, text, style, widened(dialog, scaleForDpi(x)),
        scaleForDpi(y), widened(dialog, scaleForDpi(width)), scaleForDpi(height), dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), plugin.moduleInstance, nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont()), TRUE);
    return control;
}

int singleLineTextWidth(HWND control, std::wstring_view text) {
    const WindowDc dc(control);
    const SelectedObject font(dc.get(),
                              reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT rect{};
    ::DrawTextW(dc.get(), text.data(), static_cast<int>(text.size()), &rect,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return rect.right;
}

int checkBoxWidthNeeded(HWND checkBox) {
    const std::wstring text = windowText(checkBox);
    const WindowDc dc(checkBox);
    const SelectedObject font(dc.get(),
                              reinterpret_cast<HFONT>(::SendMessageW(checkBox, WM_GETFONT, 0, 0)));
    return neededWidth(dc.get(), FittedText{text.c_str(), TextRoom::CheckBox, 0});
}

void widenCheckBoxesToFit(HWND dialog) {
    for (HWND control = ::GetWindow(dialog, GW_CHILD); control != nullptr;
         control = ::GetWindow(control, GW_HWNDNEXT)) {
        if (!isCheckBox(control)) {
            continue;
        }
        RECT rect{};
        ::GetWindowRect(control, &rect);
        const int needed = checkBoxWidthNeeded(control);
        if (rect.right - rect.left < needed) {
            // Kept at its x, which a mirrored dialog counts from the right: it grows along its
            // line's reading.
            ::SetWindowPos(control, nullptr, 0, 0, needed, rect.bottom - rect.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

POINT dialogPosition(SIZE window, RECT monitor) {
    // Integer division truncates toward zero, also for a window larger than the monitor.
    return POINT{monitor.left + (monitor.right - monitor.left - window.cx) / 2,
                 monitor.top + (monitor.bottom - monitor.top - window.cy) / 4};
}

RECT monitorRectOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
        return info.rcMonitor;
    }
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

void setMonitorRectSource(MonitorRectSource source) {
    monitorRectSource = source != nullptr ? source : monitorRectOf;
}

void centreDialog(HWND dialog) {
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    // The editor's monitor, not the primary one: the dialog must appear where the user looks.
    const POINT at = dialogPosition(SIZE{rect.right - rect.left, rect.bottom - rect.top},
                                    monitorRectSource(plugin.nppData._nppHandle));
    ::SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}

void closeDialog(HWND dialog) {
    ::DestroyWindow(dialog);
}

} // namespace glyphora
