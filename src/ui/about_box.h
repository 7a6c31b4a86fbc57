// @file The "showAboutBox" command.
#pragma once

namespace glyphora {

void showAboutBox();

} // namespace glyphora
