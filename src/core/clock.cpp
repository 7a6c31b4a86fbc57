// @file The model's time source.
#include "core/clock.h"

#include <ctime>

namespace glyphora {
namespace {

std::int64_t systemTime() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

ClockFunction activeClock = systemTime;

} // namespace

std::int64_t currentTime() {
    return activeClock();
}

void setClock(ClockFunction clock) {
    activeClock = clock != nullptr ? clock : systemTime;
}

} // namespace glyphora
