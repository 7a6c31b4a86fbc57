// @file The one instance of the module's process-wide state.
#include "host/plugin_state.h"

namespace glyphora {

PluginState plugin;

} // namespace glyphora
