// @file The process-wide state of the module, living from load to unload.
#pragma once

#include "host/plugin_interface.h"
#include "model/catalogue.h"
#include "model/settings.h"

namespace glyphora {

inline constexpr int COMMAND_COUNT = 3;

struct PluginState {
    HINSTANCE moduleInstance = nullptr;
    NppData nppData{};
    FuncItem commandTable[COMMAND_COUNT]{};
    LanguageCatalogue catalogue;
    DisplayOrder displayOrder;
    PluginSettings settings;
};

extern PluginState plugin;

} // namespace glyphora
