// @file The plug-in's command table: which command stands where, and the name each shows.
#pragma once

#include "core/translations.h"

#include <string>

namespace glyphora {

// Fills every record of the command table with its name in `texts`, its function, no check
// mark and no shortcut; the separators keep a null function and an empty name, which is how
// the host draws a separator. The host's command ids are left alone.
void fillCommandTable(const UiTexts& texts);

// The name of the command at `position` in `texts`; empty for a separator.
std::wstring commandName(const UiTexts& texts, int position);

} // namespace glyphora
