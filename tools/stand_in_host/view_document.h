// @file A document as a stand-in view shows it; free of Windows headers.
#pragma once

#include "core/host_protocol.h"

#include <cstdint>
#include <string>

namespace glyphora::standin {

// Its bytes and the code page they are in.
struct ViewDocument {
    std::string text;
    std::uint32_t codePage = SC_CP_UTF8;
};

} // namespace glyphora::standin
