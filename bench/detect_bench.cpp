// @file Native benchmarks of the language detector (Google Benchmark), run by scripts/bench.sh in
// a Release build without sanitizers; never by the test command.
//
// Detection of a full 64 KiB window of a few kinds of text, in bytes per second: code the
// token table must decide (C++, Python), code a strong sign decides at once (JSON), prose that
// gives no suggestion, and one long line without a newline.
#include "detect/detector.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

using glyphora::DETECTION_BYTE_LIMIT;

std::string repeatToWindow(std::string_view unit) {
    std::string text;
    while (text.size() < DETECTION_BYTE_LIMIT) {
        text += unit;
    }
    text.resize(DETECTION_BYTE_LIMIT);
    return text;
}

void detectText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(glyphora::detectLanguage(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_DetectCpp(benchmark::State& state) {
    static const std::string text = repeatToWindow(
        "template <typename T>\nclass Box {\npublic:\n    explicit Box(T v) : value_(v) {}\n"
        "    T get() const { return value_; }\nprivate:\n    T value_;\n};\n\n"
        "int twice(int x) { return std::max(x, 0) * 2; } // doubles\n");
    detectText(state, text);
}
BENCHMARK(BM_DetectCpp);

void BM_DetectPython(benchmark::State& state) {
    static const std::string text = repeatToWindow(
        "def parse(line):\n    \"\"\"Splits a line into words.\"\"\"\n    if not line:\n"
        "        return []\n    return [w.lower() for w in line.split() if w]\n\n"
        "class Reader(object):\n    def __init__(self, path):\n        self.path = path\n\n");
    detectText(state, text);
}
BENCHMARK(BM_DetectPython);

void BM_DetectJson(benchmark::State& state) {
    static const std::string text = [] {
        std::string t = "[";
        while (t.size() < DETECTION_BYTE_LIMIT) {
            t += "{\"name\": \"tide\", \"height\": 3.25, \"tags\": [\"a\", \"b\"]},\n";
        }
        return t;
    }();
    detectText(state, text);
}
BENCHMARK(BM_DetectJson);

void BM_DetectProse(benchmark::State& state) {
    static const std::string text = repeatToWindow(
        "The harbour was quiet that morning. Most of the boats had left before dawn, and only\n"
        "the old ferry was still tied to the pier, its paint peeling in long grey strips.\n\n");
    detectText(state, text);
}
BENCHMARK(BM_DetectProse);

void BM_DetectOneLongLine(benchmark::State& state) {
    static const std::string text = repeatToWindow("abc, def; ghi = jkl(mno) ");
    detectText(state, text);
}
BENCHMARK(BM_DetectOneLongLine);

} // namespace

BENCHMARK_MAIN();
