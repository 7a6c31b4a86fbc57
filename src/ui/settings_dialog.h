// @file The "showSettingsDialog" command.
#pragma once

namespace glyphora {

void showSettingsDialog();

} // namespace glyphora
