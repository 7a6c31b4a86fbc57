// @file What loading Glyphora.dll costs the editor at start-up: LoadLibraryW of the shipped DLL
// beside that of a minimal plug-in with the same six exports, in a process that has user32,
// gdi32, shell32 and comctl32 loaded already, as the editor has. Prints medians and the ratio,
// and exits 1 when the ratio is over its budget.
#include "wine_timing.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int RUNS = 200;
constexpr double BUDGET = 1.5; // Glyphora.dll against the minimal plug-in

using glyphora::bench::median;
using glyphora::bench::microsecondsNow;

std::wstring besideProgram(const wchar_t* relative) {
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe);
    path.erase(path.find_last_of(L'\\') + 1);
    return path + relative;
}

// One load, timed up to the moment LoadLibraryW returns (DllMain and the runtime's start
// included), then freed so that the next run loads it afresh. Negative when it did not load.
double timedLoad(const std::wstring& path) {
    const double before = microsecondsNow();
    const HMODULE module = ::LoadLibraryW(path.c_str());
    const double after = microsecondsNow();
    if (module == nullptr) {
        return -1;
    }
    ::FreeLibrary(module);
    return after - before;
}

} // namespace

int main() {
    for (const wchar_t* system : {L"user32.dll", L"gdi32.dll", L"shell32.dll", L"comctl32.dll"}) {
        if (::LoadLibraryW(system) == nullptr) {
            std::fprintf(stderr, "load_bench: cannot load %ls\n", system);
            return 2;
        }
    }
    const std::wstring glyphora = besideProgram(L"plugins\\Glyphora\\Glyphora.dll");
    const std::wstring minimal = besideProgram(L"minimal_plugin.dll");
    std::vector<double> glyphoraLoads;
    std::vector<double> minimalLoads;
    // Taken in turns, so that anything else the machine does weighs on both alike; the first
    // pair warms the file cache and is left out.
    for (int run = 0; run <= RUNS; ++run) {
        const double glyphoraUs = timedLoad(glyphora);
        const double minimalUs = timedLoad(minimal);
        if (glyphoraUs < 0 || minimalUs < 0) {
            std::fprintf(stderr, "load_bench: cannot load %ls or %ls\n", glyphora.c_str(),
                         minimal.c_str());
            return 2;
        }
        if (run > 0) {
            glyphoraLoads.push_back(glyphoraUs);
            minimalLoads.push_back(minimalUs);
        }
    }
    const double glyphoraMedian = median(glyphoraLoads);
    const double minimalMedian = median(minimalLoads);
    const double ratio = glyphoraMedian / minimalMedian;
    std::printf("medians of %d loads each, with user32, gdi32, shell32 and comctl32 loaded\n",
                RUNS);
    std::printf("%-40s %12s\n", "LoadLibraryW of", "median (us)");
    std::printf("%-40s %12.1f\n", "Glyphora.dll", glyphoraMedian);
    std::printf("%-40s %12.1f\n", "minimal plug-in, the same six exports", minimalMedian);
    std::printf("ratio %.2fx (budget %.1fx): %s\n", ratio, BUDGET,
                ratio <= BUDGET ? "within" : "OVER");
    return ratio <= BUDGET ? 0 : 1;
}
