// @file The link control, looked up at run time, and the workarounds it needs.
#include "ui/link_control.h"

#include "host/plugin_state.h"
#include "win/exception_barrier.h"

#include <commctrl.h>

#include <cwchar>

namespace glyphora {
namespace {

// TaskDialogIndirect's ordinal: only version 6 of the common controls has it, and only that
// version has the link control.
constexpr WORD VERSION_6_ONLY_ORDINAL = 345;

constexpr UINT_PTR LINK_COLOURS_SUBCLASS_ID = 1;

// Looked up, not imported: an import would stop the module from loading in a process without
// version 6, and the host activates that version for itself, not for its plug-ins.
FARPROC commonControlsFunction(const char* nameOrOrdinal) {
    const HMODULE commonControls = ::GetModuleHandleW(L"comctl32.dll");
    return commonControls != nullptr ? ::GetProcAddress(commonControls, nameOrOrdinal) : nullptr;
}

// Through void(*)() so the compiler accepts the change of function type.
template <typename Function> Function commonControlsFunctionAs(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(commonControlsFunction(name)));
}

LRESULT CALLBACK answerLinkColoursFirst(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR) {
    const auto passOn = commonControlsFunctionAs<decltype(&::DefSubclassProc)>("DefSubclassProc");
    return withoutExceptions(LRESULT{0}, [&]() -> LRESULT {
        if (message == WM_CTLCOLORSTATIC && plugin.darkColours &&
            isLinkControl(reinterpret_cast<HWND>(lParam))) {
            return answerLinkControlColours(reinterpret_cast<HDC>(wParam));
        }
        if (message == WM_NCDESTROY) {
            const auto remove =
                commonControlsFunctionAs<decltype(&::RemoveWindowSubclass)>("RemoveWindowSubclass");
            if (remove != nullptr) {
                remove(dialog, answerLinkColoursFirst, LINK_COLOURS_SUBCLASS_ID);
            }
        }
        return passOn != nullptr ? passOn(dialog, message, wParam, lParam) : 0;
    });
}

} // namespace

bool linkControlAvailable() {
    if (commonControlsFunction(MAKEINTRESOURCEA(VERSION_6_ONLY_ORDINAL)) == nullptr) {
        return false;
    }
    const auto initialise = commonControlsFunctionAs<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>(
        "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LINK_CLASS};
    return initialise != nullptr && initialise(&classes) != FALSE;
}

bool isLinkControl(HWND window) {
    wchar_t name[16]{};
    return window != nullptr && ::GetClassNameW(window, name, 16) > 0 &&
           std::wcscmp(name, WC_LINK) == 0;
}

INT_PTR answerLinkControlColours(HDC dc) {
    if (!plugin.darkColours) {
        return FALSE;
    }
    ::SetTextColor(dc, plugin.darkColours->text);
    ::SetBkColor(dc, plugin.darkColours->background);
    ::SetDCBrushColor(dc, plugin.darkColours->background);
    return reinterpret_cast<INT_PTR>(::GetStockObject(DC_BRUSH));
}

void answerLinkColoursBeforeHost(HWND dialog) {
    // After the host's theming has subclassed the dialog: the last subclass laid is asked first.
    const auto setSubclass =
        commonControlsFunctionAs<decltype(&::SetWindowSubclass)>("SetWindowSubclass");
    if (setSubclass != nullptr && commonControlsFunction("DefSubclassProc") != nullptr) {
        setSubclass(dialog, answerLinkColoursFirst, LINK_COLOURS_SUBCLASS_ID, 0);
    }
}

void colourLinkPiece(const NMCUSTOMTEXT& piece) {
    if (plugin.darkColours) {
        ::SetTextColor(piece.hDC,
                       piece.fLink ? plugin.darkColours->linkText : plugin.darkColours->text);
    }
}

void takeFontBack(HWND link) {
    ::SendMessageW(link, WM_SETFONT, 0, FALSE);
}

} // namespace glyphora
