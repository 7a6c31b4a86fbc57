// @file A loaded module's C runtime clock led to a value the test sets.
#include "support/module_clock.h"

#include <ctime>

namespace glyphora::testing {
namespace {

// The replacement is a plain function, so the time it answers lives here.
__time64_t heldSeconds = 0;

__time64_t heldTime(__time64_t* out) {
    if (out != nullptr) {
        *out = heldSeconds;
    }
    return heldSeconds;
}

} // namespace

ModuleClock::ModuleClock(HMODULE module, std::int64_t seconds)
    : imports_(module, "msvcrt.dll", {{"_time64", reinterpret_cast<void*>(&heldTime)}}) {
    heldSeconds = static_cast<__time64_t>(seconds);
}

} // namespace glyphora::testing
