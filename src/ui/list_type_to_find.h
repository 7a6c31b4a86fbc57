// @file Type-to-find on the selection dialog's drop-down list, closed and dropped.
#pragma once

#include "core/selection_list.h"

#include <windows.h>

#include <cstdint>

namespace glyphora {

// From now on typed characters in `combo`, or in its dropped list, select rows as the type-to-find
// search decides, reading the rows from `rows`, which must hold what the combo shows for as long
// as the combo lives. A row so found is selected as the arrow keys would select it: the combo's
// parent gets CBN_SELCHANGE. Every other key reaches the combo untouched.
void attachTypeToFind(HWND combo, const LanguageList& rows);

} // namespace glyphora
