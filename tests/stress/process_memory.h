// @file The process's memory figures, for the stress tests' growth checks.
#pragma once

#include <cstddef>

namespace glyphora::testing {

struct ProcessMemory {
    std::size_t privateBytes;   // committed memory of this process alone
    std::size_t workingSet;     // resident now
    std::size_t peakWorkingSet; // the most ever resident
};

ProcessMemory processMemory();

} // namespace glyphora::testing
