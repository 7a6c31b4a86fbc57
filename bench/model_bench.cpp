// @file Native benchmarks of the language model (Google Benchmark), run by scripts/bench.sh in a
// Release build without sanitizers; never by the test command.
//
// - rebuildDisplayOrder with 0, 5 and 10 favourites;
// - toggleFavorite pinning at full favourites (each pin evicts the oldest);
// - reading (parseSettingsText + applySettingsContent) and writing (formatSettingsText) a
//   settings text as the module writes it;
// - reading one "FavoriteIDs=1,2,3,..." line of 1 to 32 MB: time per byte stays flat (linear),
//   and peak RSS (getrusage) grows by the text alone, not by the reading.
#include "core/catalogue.h"
#include "core/settings.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace glyphora;

// Peak resident set size of this process, in MiB (ru_maxrss is in KiB on Linux).
double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Gives freed heap memory back to the system and lowers the peak RSS to the current RSS (Linux:
// "5" into /proc/self/clear_refs), so that each benchmark run measures its own peak and not an
// earlier, larger one.
void resetPeakRss() {
    malloc_trim(0);
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// A catalogue with `count` favourites, pinned one after another.
void pinSome(LanguageCatalogue& catalogue, DisplayOrder& order, int count) {
    buildCatalogue(catalogue);
    for (int k = 0; k < count; ++k) {
        toggleFavorite(catalogue, order, 7 * k + 3, 10);
    }
    rebuildDisplayOrder(catalogue, order);
}

void BM_RebuildDisplayOrder(benchmark::State& state) {
    LanguageCatalogue catalogue;
    DisplayOrder order;
    pinSome(catalogue, order, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rebuildDisplayOrder(catalogue, order);
        benchmark::DoNotOptimize(order.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RebuildDisplayOrder)->Arg(0)->Arg(5)->Arg(10);

// Pins a language that is not a favourite while the maximum is reached: every call evicts the
// oldest favourite and rebuilds the order. Cycles through the 96 ids.
void BM_ToggleFavoriteAtFull(benchmark::State& state) {
    const auto maximum = static_cast<std::int32_t>(state.range(0));
    LanguageCatalogue catalogue;
    DisplayOrder order;
    pinSome(catalogue, order, maximum);
    std::int32_t next = 0;
    for (auto _ : state) {
        while (catalogue[static_cast<std::size_t>(next)].isFavorite) {
            next = (next + 1) % FIXED_LANGUAGE_COUNT;
        }
        toggleFavorite(catalogue, order, next, maximum);
        benchmark::DoNotOptimize(order.data());
    }
    if (countFavorites(catalogue) != maximum) {
        state.SkipWithError("favourites not held at the maximum");
    }
}
BENCHMARK(BM_ToggleFavoriteAtFull)->Arg(1)->Arg(5)->Arg(10);

const std::string TYPICAL_TEXT =
    "MaxFavorites=10\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,9,13,22,50,57,58,81,85,90\r\n";

void BM_ReadSettings(benchmark::State& state) {
    PluginSettings settings;
    LanguageCatalogue catalogue;
    DisplayOrder order;
    buildCatalogue(catalogue);
    for (auto _ : state) {
        applySettingsContent(parseSettingsText(TYPICAL_TEXT), settings, catalogue, order);
        benchmark::DoNotOptimize(order.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(TYPICAL_TEXT.size()));
}
BENCHMARK(BM_ReadSettings);

void BM_WriteSettings(benchmark::State& state) {
    PluginSettings settings{10, true};
    LanguageCatalogue catalogue;
    DisplayOrder order;
    pinSome(catalogue, order, 10);
    for (auto _ : state) {
        std::string text = formatSettingsText(settings, catalogue);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteSettings);

// "FavoriteIDs=1,2,3,..." on one line of state.range(0) MiB, ids counting up from 1 (so most
// lie past every id a host is asked for, as in a damaged file), then a short second line.
std::string hugeLine(std::size_t mebibytes) {
    const std::size_t size = mebibytes << 20;
    std::string text;
    text.reserve(size + 64);
    text += "FavoriteIDs=";
    for (std::uint32_t id = 1; text.size() < size; ++id) {
        text += std::to_string(id);
        text += ',';
    }
    text += "\r\nMaxFavorites=7\r\n";
    return text;
}

void BM_ReadHugeLine(benchmark::State& state) {
    resetPeakRss();
    const double rssBefore = peakRssMiB();
    const std::string text = hugeLine(static_cast<std::size_t>(state.range(0)));
    const double rssWithText = peakRssMiB();
    PluginSettings settings;
    LanguageCatalogue catalogue;
    DisplayOrder order;
    buildCatalogue(catalogue);
    for (auto _ : state) {
        applySettingsContent(parseSettingsText(text), settings, catalogue, order);
        benchmark::DoNotOptimize(order.data());
    }
    const double rssAfter = peakRssMiB();
    if (settings.maxFavorites != 7 || countFavorites(catalogue) != BUILT_IN_ID_LIMIT - 1) {
        state.SkipWithError("wrong result");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
    state.counters["text_MiB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["peakRSS_MiB"] = rssAfter;
    state.counters["rss_text_MiB"] = rssWithText - rssBefore; // peak growth for the text itself
    state.counters["rss_read_MiB"] = rssAfter - rssWithText;  // peak growth while reading it
}
BENCHMARK(BM_ReadHugeLine)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(20)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
