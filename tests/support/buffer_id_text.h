// @file The stand-in host's buffer ids as its log and status bar write them, for expected texts.
#pragma once

#include "stand_in_host/buffer_ids.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace glyphora::testing {

// "0x" and the lower-case hex digits of the stand-in host's `n`th buffer id, at full width.
inline std::wstring bufferIdText(BufferId n) {
    wchar_t text[32] = {};
    std::swprintf(text, std::size(text), L"0x%llx",
                  static_cast<unsigned long long>(standin::BUFFER_ID_BASE + n));
    return text;
}

} // namespace glyphora::testing
