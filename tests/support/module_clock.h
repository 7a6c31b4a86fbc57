// @file Holds a loaded module's clock (its C runtime's _time64) at seconds the test chooses.
#pragma once

#include "support/module_imports.h"

#include <windows.h>

#include <cstdint>

namespace glyphora::testing {

// While it exists the module reads `seconds` as the current time, so that pins made in a test
// get the seconds it wants, not whatever second the wall clock happens to be in. One at a time;
// destroy it before the module is unloaded.
class ModuleClock {
  public:
    ModuleClock(HMODULE module, std::int64_t seconds);
    ModuleClock(const ModuleClock&) = delete;
    ModuleClock& operator=(const ModuleClock&) = delete;

    // The module imports _time64 from msvcrt.dll and it now answers from here.
    bool redirected() const { return imports_.redirected(); }
    void set(std::int64_t seconds);
    void advance(std::int64_t seconds = 1);

  private:
    ModuleImports imports_;
};

} // namespace glyphora::testing
