// @file Redirects one module's GDI object imports through its import address table to count them.
#include "stress/module_gdi_objects.h"

#include <cstring>
#include <map>
#include <string_view>

namespace glyphora::testing {
namespace {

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
    if (deleted) {
        tally.live.erase(object);
    }
    return deleted;
}

struct Replacement {
    std::string_view name;
    void* function;
};

const Replacement REPLACEMENTS[] = {
    {"CreateFontIndirectW", reinterpret_cast<void*>(countedCreateFontIndirectW)},
    {"CreatePen", reinterpret_cast<void*>(countedCreatePen)},
    {"CreateSolidBrush", reinterpret_cast<void*>(countedCreateSolidBrush)},
    {"DeleteObject", reinterpret_cast<void*>(countedDeleteObject)},
};

void writeSlot(void** address, void* value) {
    DWORD previous = 0;
    ::VirtualProtect(address, sizeof *address, PAGE_READWRITE, &previous);
    *address = value;
    ::VirtualProtect(address, sizeof *address, previous, &previous);
}

} // namespace

ModuleGdiObjects::ModuleGdiObjects(HMODULE module) {
    tally = Tally{};
    auto* const base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return;
    }
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        if (::_stricmp(reinterpret_cast<const char*>(base + library->Name), "gdi32.dll") != 0) {
            continue;
        }
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + library->OriginalFirstThunk);
        auto* bound = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++bound) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            const std::string_view name = reinterpret_cast<const char*>(byName->Name);
            for (const Replacement& replacement : REPLACEMENTS) {
                if (name == replacement.name) {
                    auto** address = reinterpret_cast<void**>(&bound->u1.Function);
                    slots_.push_back({address, *address});
                    writeSlot(address, replacement.function);
                }
            }
        }
    }
}

ModuleGdiObjects::~ModuleGdiObjects() {
    for (const Slot& slot : slots_) {
        writeSlot(slot.address, slot.original);
    }
}

bool ModuleGdiObjects::redirected() const { return slots_.size() == std::size(REPLACEMENTS); }

GdiObjectCounts ModuleGdiObjects::counts() const {
    GdiObjectCounts counts = tally.counts;
    for (const auto& [object, kind] : tally.live) {
        ++(kind == OBJ_FONT ? counts.liveFonts : kind == OBJ_PEN ? counts.livePens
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
