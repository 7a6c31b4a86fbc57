// @file Screen rectangles to BMP files.
#include "stand_in_host/screen_capture.h"

#include "win/win32_handle.h"

#include <filesystem>
#include <fstream>

namespace glyphora::standin {
namespace {

// Copies a screen rectangle into an in-memory bitmap and writes that bitmap out as a BMP file. The
// handle wrappers free the memory DC and the bitmap on every return path, early ones included. The
// pixels go to the file straight from the bitmap's own memory, so the drawing must be finished
// before they are read.
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle invalid() { return nullptr; }
    static void release(Handle dc) { ::DeleteDC(dc); }
};
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueBitmap = UniqueHandle<GdiTraits<HBITMAP>>;

} // namespace

RECT screenRectOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

bool saveScreenRect(const RECT& rect, const std::wstring& path) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO info{};
    // The negative height stores rows top to bottom; the same header goes into the file, so the
    // two agree.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const WindowDc screen(nullptr);
    const UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    const UniqueBitmap bitmap(
        ::CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap) {
        return false;
    }
    bool copied = false;
    {
        // GDI may batch drawing calls, so the flush after the copy has to come before bits is read
        // directly.
        const SelectedObject selected(memory.get(), bitmap.get());
        copied = ::BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top,
                          SRCCOPY) != FALSE;
        ::GdiFlush();
    }

    // At 32 bits a pixel rows need no padding: 100 by 50 gives 20000 bytes.
    const DWORD pixelBytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + pixelBytes;
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), pixelBytes);
    // The stream keeps its failed state, so one check covers the opening and all three writes.
    return copied && out.good();
}

} // namespace glyphora::standin
