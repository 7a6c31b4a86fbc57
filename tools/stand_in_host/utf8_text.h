// @file UTF-16 text as UTF-8 bytes and back, for files and console output.
#pragma once

#include <windows.h>

#include <string>

namespace glyphora::standin {

// Converts between UTF-8 and UTF-16 with two calls each way: the first, given no buffer, returns
// the length needed, and the second fills a string of that size. Lengths are passed explicitly, so
// embedded nulls survive and no terminator is added. Empty input gives an empty string.
inline std::wstring fromUtf8(const std::string& bytes) {
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                          length);
    return text;
}

inline std::string toUtf8(const std::wstring& text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          length, nullptr, nullptr);
    return bytes;
}

} // namespace glyphora::standin
