// @file Placeholder until the dialog is built.
#include "ui/about_box.h"

namespace glyphora {

void showAboutBox() {}

} // namespace glyphora
