// @file A loaded module's window timers, recorded and fired by the test.
#include "support/module_timers.h"

namespace glyphora::testing {
namespace {

struct Timers {
    std::map<std::pair<HWND, UINT_PTR>, UINT> armed;
    std::size_t sets = 0;
};

// The replacements are plain functions, so what they record lives here.
Timers timers;

UINT_PTR WINAPI recordedSetTimer(HWND window, UINT_PTR id, UINT delay, TIMERPROC) {
    ++timers.sets;
    timers.armed[{window, id}] = delay;
    return window != nullptr ? id : 0;
}

BOOL WINAPI recordedKillTimer(HWND window, UINT_PTR id) {
    return timers.armed.erase({window, id}) != 0 ? TRUE : FALSE;
}

} // namespace

ModuleTimers::ModuleTimers(HMODULE module)
    : imports_(module, "user32.dll",
               {{"SetTimer", reinterpret_cast<void*>(&recordedSetTimer)},
                {"KillTimer", reinterpret_cast<void*>(&recordedKillTimer)}}) {
    timers = Timers{};
}

ModuleTimers::~ModuleTimers() {
    timers = Timers{};
}

UINT ModuleTimers::armedDelay(HWND window, UINT_PTR id) const {
    const auto found = timers.armed.find({window, id});
    return found == timers.armed.end() ? 0 : found->second;
}

std::size_t ModuleTimers::setCount() const {
    return timers.sets;
}

bool ModuleTimers::fire(HWND window, UINT_PTR id) const {
    if (armedDelay(window, id) == 0) {
        return false;
    }
    ::SendMessageW(window, WM_TIMER, id, 0);
    return true;
}

} // namespace glyphora::testing
