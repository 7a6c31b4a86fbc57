// @file One move-only owner for a Win32 handle and the function that releases it.
#pragma once

#include <windows.h>

#include <utility>

namespace glyphora {

// Traits give the handle type, its "no handle" value and its release function.
template <typename Traits> class UniqueHandle {
    using Handle = typename Traits::Handle;
    static Handle invalid() { return Traits::invalid(); }

  public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(std::exchange(other.handle_, invalid()));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != invalid(); }
    void reset(Handle handle = invalid()) {
        if (handle_ != invalid()) {
            Traits::release(handle_);
        }
        handle_ = handle;
    }

  private:
    Handle handle_ = invalid();
};

struct FileTraits {
    using Handle = HANDLE;
    static Handle invalid() { return INVALID_HANDLE_VALUE; }
    static void release(Handle handle) { ::CloseHandle(handle); }
};

// Processes, threads and events: null, not INVALID_HANDLE_VALUE, when there is none.
struct KernelObjectTraits {
    using Handle = HANDLE;
    static Handle invalid() { return nullptr; }
    static void release(Handle handle) { ::CloseHandle(handle); }
};

template <typename Object> struct GdiTraits {
    using Handle = Object;
    static Handle invalid() { return nullptr; }
    static void release(Handle handle) { ::DeleteObject(handle); }
};

struct HookTraits {
    using Handle = HHOOK;
    static Handle invalid() { return nullptr; }
    static void release(Handle handle) { ::UnhookWindowsHookEx(handle); }
};

using UniqueFile = UniqueHandle<FileTraits>;
using UniqueKernelObject = UniqueHandle<KernelObjectTraits>;
using UniqueFont = UniqueHandle<GdiTraits<HFONT>>;
using UniquePen = UniqueHandle<GdiTraits<HPEN>>;
using UniqueBrush = UniqueHandle<GdiTraits<HBRUSH>>;
using UniqueHook = UniqueHandle<HookTraits>;

// A window's DC (the screen's for a null window) for one scope, released with it.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~WindowDc() { ::ReleaseDC(window_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a DC for one scope and puts the previous one back.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (previous_ != nullptr) {
            ::SelectObject(dc_, previous_);
        }
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace glyphora
