// @file The process's memory figures from the system's per-process counters.
#include "stress/process_memory.h"

#include <windows.h>

#include <psapi.h>

namespace glyphora::testing {

ProcessMemory processMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    // The commit charge is the private bytes (Windows reports the same figure as PrivateUsage,
    // which Wine leaves 0).
    return {counters.PagefileUsage, counters.WorkingSetSize, counters.PeakWorkingSetSize};
}

} // namespace glyphora::testing
