// @file Every seam by which a test takes the place of the system: key times, the shell, monitors.
// The module runs with the system's own unless a test sets another; nullptr restores it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace glyphora {

// Where type-to-find's key times come from: by default the time of the key message being
// handled.
using KeyTimeSource = std::uint32_t (*)();
void setKeyTimeSource(KeyTimeSource source);

// What opens a clicked link in the About box, with ShellExecuteW's signature; tests use it so
// that no browser or mail program starts.
using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
void setShellExecute(ShellExecuteFunction function);

// How centreDialog finds the host window's monitor (monitorRectOf by default). A machine with
// one screen can then try the rule on any arrangement of monitors.
using MonitorRectSource = RECT (*)(HWND window);
void setMonitorRectSource(MonitorRectSource source);

} // namespace glyphora
