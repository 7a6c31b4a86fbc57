// @file A combo box's row text read back at its own length, as tests and benchmarks compare it.
#pragma once

#include <windows.h>

#include <string>

namespace glyphora::testing {

inline std::wstring comboRowText(HWND combo, LRESULT row) {
    std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, row, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

} // namespace glyphora::testing
