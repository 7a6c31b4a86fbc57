// @file Buffer ids for the stand-in hosts and the tests, per target: ids that a module which
// cuts or sign-extends them gets wrong. Free of Windows headers.
#pragma once

#include "core/host_protocol.h"

#include <cstdint>

namespace glyphora::standin {

// `wide` where buffer ids have 64 bits, `narrow` where they have 32 (x86).
constexpr BufferId bufferIdForTarget(std::uint64_t wide, std::uint32_t narrow) {
    if constexpr (sizeof(BufferId) == 8) {
        return static_cast<BufferId>(wide);
    } else {
        return narrow;
    }
}

// Above 32 bits, so that a module that cuts ids to 32 bits loses them; on 32 bits with the top
// bit set, so that one that sign-extends them (through an int, say) changes them.
inline constexpr BufferId BUFFER_ID_BASE = bufferIdForTarget(0x1'0000'0000, 0x8000'0000);
// A second such base whose ids end in the same low bits as BUFFER_ID_BASE's: the low 32 where
// ids have 64 bits, the low 30 where they have 32.
inline constexpr BufferId OTHER_BUFFER_ID_BASE = bufferIdForTarget(0x2'0000'0000, 0xC000'0000);

// An id as a module sees it that keeps only its low 31 bits (an int that drops the sign, or a
// cut to 32 bits of one above them).
constexpr BufferId narrowedBufferId(BufferId id) {
    return id & 0x7FFF'FFFF;
}

} // namespace glyphora::standin
