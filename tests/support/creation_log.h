// @file Records every window the calling thread creates, with the arguments it was created with.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace glyphora::testing {

// What CreateWindowExW was given, as the system reports it before the window is made. Some
// controls change their own styles and size afterwards (a combo box, under Wine, drops
// WS_EX_CLIENTEDGE and reports its closed height), so this is how a test sees what the code
// asked for. A top-level window's CW_USEDEFAULT position arrives already resolved.
struct CreatedWindow {
    HWND window;
    std::wstring className; // as passed, or the class's name when passed as an atom
    std::wstring text;
    DWORD style;
    DWORD exStyle;
    int x;
    int y;
    int width;
    int height;
    HWND parent;
    HMENU menu; // the control id, for a child window
    HINSTANCE instance;
};

// A control as a dialog's table gives it: what CreateWindowExW must have been passed.
struct ExpectedControl {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD exStyle;
    DWORD style;
    int x;
    int y;
    int width;
    int height;
};

// Adds a test failure for every argument `made` was created with that differs from `want`.
void expectCreatedAs(const CreatedWindow& made, const ExpectedControl& want, HINSTANCE instance);

// Logs while it exists; one at a time.
class CreationLog {
  public:
    CreationLog();
    ~CreationLog();
    CreationLog(const CreationLog&) = delete;
    CreationLog& operator=(const CreationLog&) = delete;

    const std::vector<CreatedWindow>& windows() const { return windows_; }
    // The windows created with `parent` as their parent, in creation order.
    std::vector<CreatedWindow> childrenOf(HWND parent) const;

  private:
    static LRESULT CALLBACK onCbt(int code, WPARAM wParam, LPARAM lParam);

    HHOOK hook_ = nullptr;
    std::vector<CreatedWindow> windows_;
};

} // namespace glyphora::testing
