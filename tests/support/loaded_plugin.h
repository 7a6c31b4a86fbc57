// @file Loads the shipped Glyphora.dll with LoadLibraryW and resolves its exports by name.
#pragma once

#include "host/plugin_interface.h"

#include <windows.h>

#include <string>

namespace glyphora::testing {

// plugins\Glyphora\Glyphora.dll beside the running test program, as the editor lays it out.
std::wstring shippedPluginPath();

class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::wstring& path = shippedPluginPath());
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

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

    // Runs a command of getFuncsArray by position (0 "Select Language", 1 "Settings", 2 "About").
    void runCommand(int position) const;
    // Sends one notification the way the editor does.
    void notify(UINT code, UINT_PTR idFrom = 0, HWND from = nullptr) const;

private:
    HMODULE module_ = nullptr;
    bool allExportsFound_ = false;
};

} // namespace glyphora::testing
