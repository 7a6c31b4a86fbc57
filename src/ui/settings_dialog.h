// @file The "showSettingsDialog" command: the favourites maximum and the auto-show switch.
#pragma once

namespace glyphora {

// Opens the settings dialog over the host window and returns once it has closed. While one is
// open, a second call brings it to the front and returns at once.
void showSettingsDialog();

} // namespace glyphora
