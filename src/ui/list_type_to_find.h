// @file The keyboard on the selection dialog's drop-down list, closed and dropped: type-to-find,
// and telling a selection made by a key from one made by the mouse.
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

// Whether `combo` (attached above), or its dropped list, is handling a key press right now: a
// selection change it reports meanwhile was made by that key, not by the mouse.
bool listIsHandlingKey(HWND combo);

} // namespace glyphora
