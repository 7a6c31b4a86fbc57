// @file Placeholder until the dialog is built.
#include "ui/selection_dialog.h"

namespace glyphora {

void showSelectionDialog() {}

} // namespace glyphora
