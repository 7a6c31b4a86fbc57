// @file libFuzzer target for the language detector: any bytes as a tab's text.
//
// After every input it checks, and traps on a violation:
// - the detection is the same when run twice (no state carried between calls);
// - the name is empty or one of the languages the detector suggests, and the confidence is 0
//   exactly when there is no suggestion, else 1..100;
// - the ranking starts with that name (and is empty without one), names distinct suggested
//   languages, and holds one name alone for a declared sign;
// - the work counter, which every pass adds the bytes it reads to, stays within a constant times
//   the window's length (linear time), and a text longer than the window costs no more than its
//   window plus one byte does.
//
// Built by scripts/fuzz.sh (clang, -fsanitize=fuzzer,address,undefined); see
// docs/building-and-testing.md.
#include "detect/detector.h"
#include "detect/languages.h"
#include "detect/token_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The classifier, per byte: the scan, at most two features (a one-byte token and its pair, or a
// newline's line end and the next line's tab indent), and for each at most one entry per
// language.
std::uint64_t classifierStepsPerByte() {
    return 3 + 2 * glyphora::detect::TOKEN_TABLE.languages.size();
}
// The rules, per byte, by a count of their reads on the dearest path: the modeline's searches up
// to 46 (on the first and last lines only), the line walk and its rules' searches up to about 60
// (on a line that holds the bytes of every needle), the shape rules and TeX's signs about 40:
// some 150 in all; inputs the fuzzer found and crafted texts reach 40. A rule that read the text
// once per line would exceed the bound within a few hundred lines.
constexpr std::uint64_t RULE_STEPS_PER_BYTE = 256;

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    glyphora::DetectionWork work;
    const glyphora::Detection first = glyphora::detectLanguage(text, &work);
    const glyphora::Detection again = glyphora::detectLanguage(text);
    check(first.name == again.name && first.confidence == again.confidence);

    if (first.name.empty()) {
        check(first.confidence == 0);
    } else {
        check(first.confidence >= 1 && first.confidence <= 100);
        const auto& names = glyphora::detect::SUGGESTED_LANGUAGES;
        check(std::find(names.begin(), names.end(), first.name) != names.end());
    }

    std::array<std::string_view, glyphora::RANKED_LANGUAGES> ranked;
    const std::size_t count = glyphora::detectRanked(text, ranked);
    check(count <= ranked.size());
    check(count == 0 ? first.name.empty() : ranked[0] == first.name);
    check(count <= 1 || first.confidence != glyphora::DECLARED_SIGN);
    for (std::size_t i = 1; i < count; ++i) {
        const auto& names = glyphora::detect::SUGGESTED_LANGUAGES;
        check(std::find(names.begin(), names.end(), ranked[i]) != names.end());
        check(std::find(ranked.begin(), ranked.begin() + i, ranked[i]) == ranked.begin() + i);
    }

    const std::size_t window = glyphora::detectionWindow(text).size();
    check(work.steps <= (classifierStepsPerByte() + RULE_STEPS_PER_BYTE) * (window + 1));
    if (size > glyphora::DETECTION_BYTE_LIMIT + 1) {
        glyphora::DetectionWork cut;
        glyphora::detectLanguage(text.substr(0, glyphora::DETECTION_BYTE_LIMIT + 1), &cut);
        check(cut.steps == work.steps);
    }
    return 0;
}
