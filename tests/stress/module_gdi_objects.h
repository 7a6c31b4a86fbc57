// @file Counts the fonts, pens and brushes one loaded module makes and deletes.
#pragma once

#include "support/module_imports.h"

#include <windows.h>

#include <cstddef>
#include <vector>

namespace glyphora::testing {

struct GdiObjectCounts {
    std::size_t fontsMade = 0;
    std::size_t pensMade = 0;
    std::size_t brushesMade = 0;
    // Made by the module and not yet deleted.
    std::size_t liveFonts = 0;
    std::size_t livePens = 0;
    std::size_t liveBrushes = 0;
};

// While it exists, the module's imports of CreateFontIndirectW, CreatePen, CreateSolidBrush and
// DeleteObject lead through counting wrappers to the real functions. GetGuiResources answers 0
// under Wine, so the module's own calls are the count. One at a time.
class ModuleGdiObjects {
  public:
    explicit ModuleGdiObjects(HMODULE module);
    ~ModuleGdiObjects();
    ModuleGdiObjects(const ModuleGdiObjects&) = delete;
    ModuleGdiObjects& operator=(const ModuleGdiObjects&) = delete;

    // Every one of the four imports was found and redirected.
    bool redirected() const;
    GdiObjectCounts counts() const;
    // The handles behind the live counts, for asking the system what they are.
    std::vector<HGDIOBJ> liveObjects() const;

  private:
    ModuleImports imports_;
};

} // namespace glyphora::testing
