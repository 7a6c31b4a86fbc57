// @file A plug-in DLL loaded with LoadLibraryW and reached only through its exports, as the editor
// does.
#pragma once

#include "host/plugin_interface.h"

#include <windows.h>

#include <string>

namespace glyphora::standin {

// The folder of the running program, ending in a backslash.
std::wstring programDirectory();

// plugins\Glyphora\Glyphora.dll beside the running program, as the editor lays it out.
std::wstring pluginPathBesideProgram();

class PluginModule {
  public:
    explicit PluginModule(const std::wstring& path = pluginPathBesideProgram());
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    bool loaded() const { return module_ != nullptr && allExportsFound_; }
    HMODULE module() const { return module_; }

    // Resolves an export, or null.
    FARPROC exportNamed(const char* name) const;

    decltype(&::isUnicode) isUnicode = nullptr;
    decltype(&::setInfo) setInfo = nullptr;
    decltype(&::getName) getName = nullptr;
    decltype(&::getFuncsArray) getFuncsArray = nullptr;
    decltype(&::beNotified) beNotified = nullptr;
    decltype(&::messageProc) messageProc = nullptr;

    // Runs a command of getFuncsArray by position (0 "Select Language", 9 "Settings", 10 "About");
    // a separator's does nothing.
    void runCommand(int position) const;
    // Sends one notification the way the editor does.
    void notify(UINT code, UINT_PTR idFrom = 0, HWND from = nullptr) const;
    // A view's SCN_MODIFIED, as the editor passes it on.
    void notifyTextModified(HWND view, int modificationType) const;

  private:
    HMODULE module_ = nullptr;
    bool allExportsFound_ = false;
};

} // namespace glyphora::standin
