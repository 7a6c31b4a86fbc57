// @file Opens the shipped DLL's selection dialog on a stand-in host and saves it as bitmaps.
//
// Writes, into the current directory, selection-dialog.bmp (the dialog as it opens, with no
// favourite) and selection-dialog-dropped.bmp (a favourite pinned with the Favorite check box,
// the list dropped down), and prints each file's screen rectangle.
#include "support/loaded_plugin.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using glyphora::testing::LoadedPlugin;
using glyphora::testing::ScratchDir;
using glyphora::testing::StandInHost;

// Copies a rectangle of the screen, which holds every window, the dropped list included.
bool saveScreenRect(const RECT& rect, const char* path) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    const bool copied =
        ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != FALSE;
    ::GdiFlush();

    const DWORD pixelBytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + pixelBytes;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), pixelBytes);
    const bool written = copied && out.good();

    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    std::printf("%s %ld,%ld %dx%d\n", path, rect.left, rect.top, width, height);
    return written;
}

RECT windowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT unionOf(const RECT& a, const RECT& b) {
    RECT both{};
    ::UnionRect(&both, &a, &b);
    return both;
}

} // namespace

int main() {
    StandInHost host;
    ScratchDir config(L"glyphora-render-dialogs");
    host.configDir = config.path();
    LoadedPlugin plugin;
    if (!plugin.loaded()) {
        std::fprintf(stderr, "render_dialogs: cannot load the DLL\n");
        return 1;
    }
    plugin.setInfo(host.nppData());

    plugin.runCommand(0);
    const HWND dialog = glyphora::testing::findThreadWindow(L"#32770", L"Select Language");
    if (dialog == nullptr) {
        std::fprintf(stderr, "render_dialogs: no dialog\n");
        return 1;
    }
    host.pumpPending(500);
    bool saved = saveScreenRect(windowRect(dialog), "selection-dialog.bmp");

    // Pin Python as a user would: pick it, tick Favorite, then open the list.
    const HWND combo = ::GetDlgItem(dialog, glyphora::IDC_LANG_COMBO);
    const HWND check = ::GetDlgItem(dialog, glyphora::IDC_FAVORITE_CHECK);
    const LRESULT python = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(L"Python"));
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(python), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(glyphora::IDC_LANG_COMBO, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    ::SendMessageW(check, BM_CLICK, 0, 0);
    ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    host.pumpPending(500);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ::GetComboBoxInfo(combo, &info);
    saved = saveScreenRect(unionOf(windowRect(dialog), windowRect(info.hwndList)),
                           "selection-dialog-dropped.bmp") &&
            saved;

    ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    ::DestroyWindow(dialog);
    return saved ? 0 : 1;
}
