// @file Posted key presses and characters.
#include "support/key_input.h"

namespace glyphora::testing {
namespace {

// Repeat count 1 and the scan code; key-up adds the previous-state and transition bits.
LPARAM keyParam(UINT virtualKey, bool up) {
    const UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    LPARAM param = 1 | static_cast<LPARAM>(scanCode) << 16;
    if (up) {
        param |= static_cast<LPARAM>(3) << 30;
    }
    return param;
}

} // namespace

void postKeyPress(HWND window, UINT virtualKey) {
    ::PostMessageW(window, WM_KEYDOWN, virtualKey, keyParam(virtualKey, false));
    ::PostMessageW(window, WM_KEYUP, virtualKey, keyParam(virtualKey, true));
}

void postCharacter(HWND window, wchar_t character) {
    ::PostMessageW(window, WM_CHAR, static_cast<WPARAM>(character), 1);
}

} // namespace glyphora::testing
