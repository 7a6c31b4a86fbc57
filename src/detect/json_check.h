// @file Whether a text is JSON: a linear validator that needs no memory beyond a small stack.
#pragma once

#include <string_view>

namespace glyphora::detect {

// True if `text` is one JSON value (comments "//" and "/* */" allowed, as in configuration
// files), or, when `truncated`, a valid start of one cut off anywhere. Nesting deeper than
// 512 levels counts as not JSON.
bool isJsonText(std::string_view text, bool truncated);

} // namespace glyphora::detect
