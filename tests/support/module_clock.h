// @file Holds a loaded module's clock (its C runtime's _time64) at seconds the test chooses.
#pragma once

#include "support/module_imports.h"

#include <windows.h>

#include <cstdint>

namespace glyphora::testing {

// While it exists the module reads `seconds` as the current time, whatever second the wall
// clock is in: a test sets the clock back or forward under it. One at a time; destroy it before
// the module is unloaded.
class ModuleClock {
  public:
    ModuleClock(HMODULE module, std::int64_t seconds);
    ModuleClock(const ModuleClock&) = delete;
    ModuleClock& operator=(const ModuleClock&) = delete;

  private:
    ModuleImports imports_;
};

} // namespace glyphora::testing
