// @file A combo box's rows read back (text at its own length, and data), as tests and benchmarks
// compare them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace glyphora::testing {

inline std::wstring comboRowText(HWND combo, LRESULT row) {
    std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, row, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The first row that shows `text`, or -1.
inline int comboRowWithText(HWND combo, const std::wstring& text) {
    const auto count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        if (comboRowText(combo, row) == text) {
            return row;
        }
    }
    return -1;
}

struct ComboRow {
    std::wstring text;
    LRESULT data;
};

inline std::vector<ComboRow> comboRows(HWND combo) {
    std::vector<ComboRow> rows;
    const auto count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        rows.push_back({comboRowText(combo, row), ::SendMessageW(combo, CB_GETITEMDATA, row, 0)});
    }
    return rows;
}

} // namespace glyphora::testing
