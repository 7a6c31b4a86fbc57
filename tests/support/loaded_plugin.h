// @file Loads the shipped Glyphora.dll with LoadLibraryW and resolves its exports by name.
#pragma once

#include "stand_in_host/plugin_module.h"

#include <string>

namespace glyphora::testing {

// The stand-in host's loader is the tests' loader, so both reach the DLL the same way.
using LoadedPlugin = standin::PluginModule;

// plugins\Glyphora\Glyphora.dll beside the running test program, as the editor lays it out.
inline std::wstring shippedPluginPath() {
    return standin::pluginPathBesideProgram();
}

} // namespace glyphora::testing
