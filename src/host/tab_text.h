// @file The current tab's text as the language detector reads it: its first bytes, never the
// whole document.
#pragma once

#include <string>

namespace glyphora {

// The first DETECTION_BYTE_LIMIT bytes of the document the current tab shows and one more where
// it goes on, in UTF-8 (a document in the ANSI code page is converted); empty when the host
// names no view. A document of any size costs the same.
std::string currentTabTextWindow();

// Whether the document the current tab shows has no text; false when the host names no view.
bool currentTabIsEmpty();

} // namespace glyphora
