// @file The model's only time source: whole seconds since 1970-01-01 UTC, with a seam for tests.
#pragma once

#include <cstdint>

namespace glyphora {

using ClockFunction = std::int64_t (*)();

// Seconds since the Unix epoch, read afresh on every call.
std::int64_t currentTime();

// Replaces the time source; nullptr restores the system clock. Tests use it to pin seconds.
void setClock(ClockFunction clock);

} // namespace glyphora
