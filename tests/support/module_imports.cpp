// @file Walks a module's import descriptors and rewrites the bound addresses of named imports.
#include "support/module_imports.h"

namespace glyphora::testing {
namespace {

// Finds the import descriptors of one library in a loaded module, matches its imports by name and
// overwrites their bound addresses with the replacements. The constructor does the whole walk and
// notes each old address in slots_ before writeSlot changes it; the destructor writes those
// addresses back, so the module must stay loaded as long as the object lives. writeSlot makes the
// page writable just for its one store.
void writeSlot(void** address, void* value) {
    DWORD previous = 0;
    ::VirtualProtect(address, sizeof *address, PAGE_READWRITE, &previous);
    *address = value;
    ::VirtualProtect(address, sizeof *address, previous, &previous);
}

} // namespace

ModuleImports::ModuleImports(HMODULE module, const char* library,
                             std::vector<ImportReplacement> replacements)
    : wanted_(replacements.size()) {
    auto* const base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A module without an import directory leaves slots_ empty, so redirected() is then true only
    // if no replacement was asked for.
    if (imports.VirtualAddress == 0) {
        return;
    }
    for (auto* descriptor =
             reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        if (::_stricmp(reinterpret_cast<const char*>(base + descriptor->Name), library) != 0) {
            continue;
        }
        // The two tables run in parallel: this one keeps the names, while `bound` holds the
        // addresses the loader filled in. Both pointers must advance together, or a name would
        // lead to another function's slot.
        const auto* names =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
        auto* bound = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++bound) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            const std::string_view name = reinterpret_cast<const char*>(byName->Name);
            for (const ImportReplacement& replacement : replacements) {
                if (name == replacement.name) {
                    auto** address = reinterpret_cast<void**>(&bound->u1.Function);
                    slots_.push_back({address, *address});
                    writeSlot(address, replacement.function);
                }
            }
        }
    }
}

ModuleImports::~ModuleImports() {
    for (const Slot& slot : slots_) {
        writeSlot(slot.address, slot.original);
    }
}

} // namespace glyphora::testing
