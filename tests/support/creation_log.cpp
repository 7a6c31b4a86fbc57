// @file A thread-local CBT hook that notes each window's creation arguments.
#include "support/creation_log.h"

#include <gtest/gtest.h>

namespace glyphora::testing {
namespace {

// The CBT hook is called by the system with no pointer to its log, so it finds the log through
// this variable, which the constructor sets and the destructor clears. Each creation on the hooked
// thread is copied into that log, where tests pick out a parent's children and compare them with
// their expected controls.
CreationLog* activeLog = nullptr;

std::wstring nameOrAtom(HWND window, const wchar_t* passed) {
    // A class passed as an atom is a small number in place of a pointer and must not be read as
    // text. The window already exists when the hook runs, so its class name can be asked for
    // instead.
    if (!IS_INTRESOURCE(passed)) {
        return passed;
    }
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

} // namespace

void expectCreatedAs(const CreatedWindow& made, const ExpectedControl& want, HINSTANCE instance) {
    // For a child window the menu argument carries the control id, so the id is widened to handle
    // size before the comparison.
    EXPECT_EQ(made.menu, reinterpret_cast<HMENU>(static_cast<INT_PTR>(want.id)));
    EXPECT_EQ(made.className, want.className);
    EXPECT_EQ(made.text, want.text);
    EXPECT_EQ(made.exStyle, want.exStyle);
    EXPECT_EQ(made.style, want.style);
    EXPECT_EQ(made.x, want.x);
    EXPECT_EQ(made.y, want.y);
    EXPECT_EQ(made.width, want.width);
    EXPECT_EQ(made.height, want.height);
    EXPECT_EQ(made.instance, instance);
}

CreationLog::CreationLog() {
    activeLog = this;
    hook_ = ::SetWindowsHookExW(WH_CBT, onCbt, nullptr, ::GetCurrentThreadId());
}

CreationLog::~CreationLog() {
    ::UnhookWindowsHookEx(hook_);
    activeLog = nullptr;
}

std::vector<CreatedWindow> CreationLog::childrenOf(HWND parent) const {
    std::vector<CreatedWindow> children;
    for (const CreatedWindow& created : windows_) {
        if (created.parent == parent) {
            children.push_back(created);
        }
    }
    return children;
}

LRESULT CALLBACK CreationLog::onCbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && activeLog != nullptr) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        // The strings are copied because the creation arguments belong to the caller and need not
        // outlive the call. A null or ordinal title is recorded as empty text.
        activeLog->windows_.push_back(CreatedWindow{
            window, nameOrAtom(window, create.lpszClass),
            IS_INTRESOURCE(create.lpszName) ? std::wstring() : std::wstring(create.lpszName),
            static_cast<DWORD>(create.style), create.dwExStyle, create.x, create.y, create.cx,
            create.cy, create.hwndParent, create.hMenu, create.hInstance});
    }
    // The result decides whether the window is made: a nonzero value from this hook would stop the
    // creation.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace glyphora::testing
