// @file The model's UTF-16 text as the wchar_t text that Win32 calls take.
#pragma once

#include <string>
#include <string_view>

namespace glyphora {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide text is UTF-16");

inline std::wstring toWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

inline std::u16string fromWide(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace glyphora
