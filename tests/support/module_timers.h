// @file Holds a loaded module's window timers (user32's SetTimer and KillTimer): they are only
// recorded, and a test makes one run out when it chooses.
#pragma once

#include "support/module_imports.h"

#include <windows.h>

#include <cstddef>
#include <map>
#include <utility>

namespace glyphora::testing {

// While it exists no timer the module sets runs by itself: a test tells armed timers apart
// from spent ones and fires them, so nothing depends on how fast the machine is. One at a time;
// destroy it before the module is unloaded.
class ModuleTimers {
  public:
    explicit ModuleTimers(HMODULE module);
    ~ModuleTimers();
    ModuleTimers(const ModuleTimers&) = delete;
    ModuleTimers& operator=(const ModuleTimers&) = delete;

    bool redirected() const { return imports_.redirected(); }

    // The delay of that timer while it is set and not killed, or 0.
    UINT armedDelay(HWND window, UINT_PTR id) const;
    // How many times the module set a timer so far.
    std::size_t setCount() const;
    // Sends the window its WM_TIMER when the timer is set, as it would when it runs out;
    // returns whether it was.
    bool fire(HWND window, UINT_PTR id) const;

  private:
    ModuleImports imports_;
};

} // namespace glyphora::testing
