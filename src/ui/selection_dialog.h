// @file The "showSelectionDialog" command.
#pragma once

namespace glyphora {

void showSelectionDialog();

} // namespace glyphora
