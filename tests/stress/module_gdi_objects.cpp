// @file Counts one module's GDI objects by leading its GDI object imports through counters.
#include "stress/module_gdi_objects.h"

#include <map>

namespace glyphora::testing {
namespace {

// The creating wrappers call the real GDI function first and record the handle it returned; the
// deleting one takes the handle out again. They are plain functions with no object pointer, so
// they share one file-wide tally, which the constructor resets and the const members read. Nothing
// locks the tally, so the module's calls and the readers must not overlap on different threads.
struct Tally {
    GdiObjectCounts counts;
    std::map<HGDIOBJ, DWORD> live; // handle and its kind (OBJ_FONT, OBJ_PEN, OBJ_BRUSH)
};

Tally tally;

void recordMade(HGDIOBJ object, DWORD kind, std::size_t& made) {
    if (object != nullptr) {
        ++made;
        // Wine hands a deleted handle's value out again: the newest kind wins.
        tally.live[object] = kind;
    }
}

HFONT WINAPI countedCreateFontIndirectW(const LOGFONTW* description) {
    const HFONT font = ::CreateFontIndirectW(description);
    recordMade(font, OBJ_FONT, tally.counts.fontsMade);
    return font;
}

HPEN WINAPI countedCreatePen(int style, int width, COLORREF colour) {
    const HPEN pen = ::CreatePen(style, width, colour);
    recordMade(pen, OBJ_PEN, tally.counts.pensMade);
    return pen;
}

HBRUSH WINAPI countedCreateSolidBrush(COLORREF colour) {
    const HBRUSH brush = ::CreateSolidBrush(colour);
    recordMade(brush, OBJ_BRUSH, tally.counts.brushesMade);
    return brush;
}

BOOL WINAPI countedDeleteObject(HGDIOBJ object) {
    const BOOL deleted = ::DeleteObject(object);
    // A failed delete keeps the handle counted as live. Erasing a handle that was never recorded,
    // such as one made before the reset, changes nothing.
    if (deleted) {
        tally.live.erase(object);
    }
    return deleted;
}

} // namespace

ModuleGdiObjects::ModuleGdiObjects(HMODULE module)
    : imports_(module, "gdi32.dll",
               {
                   {"CreateFontIndirectW", reinterpret_cast<void*>(countedCreateFontIndirectW)},
                   {"CreatePen", reinterpret_cast<void*>(countedCreatePen)},
                   {"CreateSolidBrush", reinterpret_cast<void*>(countedCreateSolidBrush)},
                   {"DeleteObject", reinterpret_cast<void*>(countedDeleteObject)},
               }) {
    tally = Tally{};
}

ModuleGdiObjects::~ModuleGdiObjects() = default;

bool ModuleGdiObjects::redirected() const {
    return imports_.redirected();
}

GdiObjectCounts ModuleGdiObjects::counts() const {
    GdiObjectCounts counts = tally.counts;
    // The live fields of the tally stay zero and are worked out here, in the copy. Two fonts and a
    // pen made, then the pen deleted, give fontsMade 2, pensMade 1, liveFonts 2 and livePens 0.
    for (const auto& [object, kind] : tally.live) {
        ++(kind == OBJ_FONT  ? counts.liveFonts
           : kind == OBJ_PEN ? counts.livePens
                             : counts.liveBrushes);
    }
    return counts;
}

std::vector<HGDIOBJ> ModuleGdiObjects::liveObjects() const {
    std::vector<HGDIOBJ> objects;
    for (const auto& entry : tally.live) {
        objects.push_back(entry.first);
    }
    return objects;
}

} // namespace glyphora::testing
