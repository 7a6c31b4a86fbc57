// @file Whether a text is JSON: a linear validator that needs no memory beyond a small stack.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphora::detect {

// True if `text` is one JSON value (comments "//" and "/* */" allowed, as in configuration
// files), or, when `truncated`, a valid start of one cut off anywhere. Nesting deeper than
// 512 levels counts as not JSON. Adds the bytes it read to `steps`.
bool isJsonText(std::string_view text, bool truncated, std::uint64_t& steps);

} // namespace glyphora::detect
