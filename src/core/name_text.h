// @file A language name as 8-bit settings text: UTF-8, with the bytes that would end or split
// a settings value written as %XX.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

// UTF-8 of `name`; "%", ",", control characters and DEL become %XX (upper-case hex). A lone
// surrogate is kept as its own three bytes, so every UTF-16 name comes back unchanged.
std::string encodeNameText(std::u16string_view name);

// The name `text` encodes, or nothing when it is not such text (a broken %XX, bytes that are
// not UTF-8).
std::optional<std::u16string> decodeNameText(std::string_view text);

} // namespace glyphora
