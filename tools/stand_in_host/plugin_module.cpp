// @file Loading a plug-in DLL the way the editor does.
#include "stand_in_host/plugin_module.h"

namespace glyphora::standin {
namespace {

// Loads a plug-in DLL and turns its exports into typed function pointers that the other methods
// call through. The constructor does the loading and the lookups, and runCommand and the two
// notify methods then call those pointers without checking them, so test loaded() first.
// GetProcAddress gives null for a missing name, and that null passes through resolve unchanged.
template <typename Function> Function resolve(HMODULE module, const char* name) {
    // Through void(*)() so the compiler accepts the change of function type.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

} // namespace

std::wstring programDirectory() {
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe);
    // Keeps the last backslash: "C:\host\app.exe" becomes "C:\host\", so callers can append a
    // relative path directly.
    path.erase(path.find_last_of(L'\\') + 1);
    return path;
}

std::wstring pluginPathBesideProgram() {
    return programDirectory() + L"plugins\\Glyphora\\Glyphora.dll";
}

PluginModule::PluginModule(const std::wstring& path) {
    module_ = ::LoadLibraryW(path.c_str());
    if (module_ == nullptr) {
        return;
    }
    isUnicode = resolve<decltype(isUnicode)>(module_, "isUnicode");
    setInfo = resolve<decltype(setInfo)>(module_, "setInfo");
    getName = resolve<decltype(getName)>(module_, "getName");
    getFuncsArray = resolve<decltype(getFuncsArray)>(module_, "getFuncsArray");
    beNotified = resolve<decltype(beNotified)>(module_, "beNotified");
    messageProc = resolve<decltype(messageProc)>(module_, "messageProc");
    // One missing export makes loaded() false, yet the DLL stays loaded, so module() and
    // exportNamed() still work.
    allExportsFound_ =
        isUnicode && setInfo && getName && getFuncsArray && beNotified && messageProc;
}

// Pointers and menu items obtained from the DLL must not be used after this.
PluginModule::~PluginModule() {
    if (module_ != nullptr) {
        ::FreeLibrary(module_);
    }
}

FARPROC PluginModule::exportNamed(const char* name) const {
    return module_ != nullptr ? ::GetProcAddress(module_, name) : nullptr;
}

void PluginModule::runCommand(int position) const {
    int count = 0;
    FuncItem* items = getFuncsArray(&count);
    // Positions outside the returned array and items without a function are ignored.
    if (position >= 0 && position < count && items[position]._pFunc != nullptr) {
        items[position]._pFunc();
    }
}

void PluginModule::notify(UINT code, UINT_PTR idFrom, HWND from) const {
    SCNotification notification{};
    notification.nmhdr.hwndFrom = from;
    notification.nmhdr.idFrom = idFrom;
    notification.nmhdr.code = code;
    beNotified(&notification);
}

void PluginModule::notifyTextModified(HWND view, int modificationType) const {
    // Value-initialised, so fields not set below, such as position and length, reach the plug-in
    // as zero.
    SCNotification notification{};
    notification.nmhdr.hwndFrom = view;
    notification.nmhdr.code = SCN_MODIFIED;
    notification.modificationType = modificationType;
    beNotified(&notification);
}

} // namespace glyphora::standin
