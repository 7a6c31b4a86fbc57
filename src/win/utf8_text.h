// @file UTF-16 text as UTF-8 bytes and back, and 8-bit text of a code page as UTF-16.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace glyphora {

// Bytes the code page cannot read become its replacement character.
inline std::wstring fromCodePage(std::string_view bytes, UINT codePage) {
    const int length = ::MultiByteToWideChar(codePage, 0, bytes.data(),
                                             static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                          length);
    return text;
}

inline std::wstring fromUtf8(std::string_view bytes) {
    return fromCodePage(bytes, CP_UTF8);
}

inline std::string toUtf8(std::wstring_view text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          length, nullptr, nullptr);
    return bytes;
}

} // namespace glyphora
