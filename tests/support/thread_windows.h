// @file Finding the calling thread's top-level windows, such as the module's dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace glyphora::testing {

// Top-level windows of this thread (owned pop-ups included, hidden ones too) of exactly this
// class, in the order the system lists them.
std::vector<HWND> threadWindows(const wchar_t* className);
// Those of them whose title is exactly `title`.
std::vector<HWND> threadWindows(const wchar_t* className, const wchar_t* title);
// The first of them, or null.
HWND findThreadWindow(const wchar_t* className, const wchar_t* title);

// Direct children of `parent`, first to last in the z-order (which is the creation order of
// controls made in code, and so their tab order).
std::vector<HWND> childWindows(HWND parent);

std::wstring windowText(HWND window);
std::wstring windowClassName(HWND window);

} // namespace glyphora::testing
