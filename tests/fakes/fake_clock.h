// @file A settable clock for model tests.
#pragma once

#include "core/clock.h"

#include <cstdint>

namespace glyphora::testing {

inline std::int64_t fakeNow = 1'700'000'000;

inline std::int64_t readFakeClock() {
    return fakeNow;
}

// Installs the fake clock for one test and restores the system clock afterwards.
struct FakeClockScope {
    explicit FakeClockScope(std::int64_t start) {
        fakeNow = start;
        setClock(readFakeClock);
    }
    ~FakeClockScope() { setClock(nullptr); }
    FakeClockScope(const FakeClockScope&) = delete;
    FakeClockScope& operator=(const FakeClockScope&) = delete;
};

} // namespace glyphora::testing
