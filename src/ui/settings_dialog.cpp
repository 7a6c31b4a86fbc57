// @file Placeholder until the dialog is built.
#include "ui/settings_dialog.h"

namespace glyphora {

void showSettingsDialog() {}

} // namespace glyphora
