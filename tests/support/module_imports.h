// @file Leads some of one loaded module's imports to stand-ins, through its import address table.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace glyphora::testing {

struct ImportReplacement {
    std::string_view name;
    void* function;
};

// While it exists, the module's imports of these functions from `library` (say "kernel32.dll")
// call the replacements instead; the test program's own calls are untouched. A replacement
// calls the real function by its name, which the test program resolves for itself.
class ModuleImports {
  public:
    ModuleImports(HMODULE module, const char* library, std::vector<ImportReplacement> replacements);
    ~ModuleImports();
    ModuleImports(const ModuleImports&) = delete;
    ModuleImports& operator=(const ModuleImports&) = delete;

    // Every replacement found its import.
    bool redirected() const { return slots_.size() == wanted_; }

  private:
    struct Slot {
        void** address;
        void* original;
    };
    std::vector<Slot> slots_;
    std::size_t wanted_;
};

} // namespace glyphora::testing
