// @file The classifier's scoring: one feature scan, a table look-up per feature, a sum per
// language.
#include "detect/classifier.h"

#include "detect/features.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace glyphora::detect {
namespace {

constexpr std::size_t MAX_LANGUAGES = 64;

// Index of `hash` in the table, or -1.
std::int32_t findFeature(const TokenTable& table, std::uint32_t hash) {
    const std::uint32_t bucket = hash >> (32 - TABLE_BUCKET_BITS);
    const auto first = table.hashes.begin() + table.buckets[bucket];
    const auto last = table.hashes.begin() + table.buckets[bucket + 1];
    const auto it = std::lower_bound(first, last, hash);
    return it != last && *it == hash ? static_cast<std::int32_t>(it - table.hashes.begin()) : -1;
}

} // namespace

Classification classify(const TokenTable& table, std::string_view text, std::uint64_t& steps) {
    Classification result;
    // A table whose parts disagree in size (it is generated, but cheap to check) classifies
    // nothing rather than reading past its arrays.
    if (table.buckets.size() != (std::size_t{1} << TABLE_BUCKET_BITS) + 1 ||
        table.entryStarts.size() != table.hashes.size() + 1 ||
        table.entryLanguages.size() != table.entryWeights.size() ||
        table.entryStarts.back() > table.entryLanguages.size() ||
        table.buckets.back() != table.hashes.size()) {
        return result;
    }
    std::array<std::uint64_t, MAX_TABLE_FEATURES / 64> seen{};
    std::array<std::int32_t, MAX_LANGUAGES> scores{};
    std::int32_t features = 0;
    const std::size_t languageCount = std::min(table.languages.size(), MAX_LANGUAGES);
    steps += text.size();
    scanFeatures(text, [&](std::uint32_t hash) {
        ++steps;
        const std::int32_t index = findFeature(table, hash);
        if (index < 0 || static_cast<std::size_t>(index) >= MAX_TABLE_FEATURES) {
            return;
        }
        std::uint64_t& word = seen[static_cast<std::size_t>(index) / 64];
        const std::uint64_t bit = std::uint64_t{1} << (static_cast<std::size_t>(index) % 64);
        if ((word & bit) != 0) {
            return;
        }
        word |= bit;
        ++features;
        const std::size_t i = static_cast<std::size_t>(index);
        for (std::size_t e = table.entryStarts[i]; e < table.entryStarts[i + 1]; ++e) {
            const std::size_t language = table.entryLanguages[e];
            if (language < languageCount) {
                scores[language] += table.entryWeights[e];
            }
        }
        steps += static_cast<std::uint64_t>(table.entryStarts[i + 1] - table.entryStarts[i]);
    });

    result.features = features;
    if (features < table.minFeatures || languageCount == 0) {
        return result;
    }
    std::size_t best = 0;
    std::int32_t plain = 0;
    bool hasPlain = false;
    for (std::size_t i = 0; i < languageCount; ++i) {
        if (scores[i] > scores[best]) {
            best = i;
        }
        if (table.languages[i].empty()) {
            plain = scores[i];
            hasPlain = true;
        }
    }
    if (table.languages[best].empty()) {
        return result;
    }
    if (!hasPlain) {
        plain = scores[best] - table.minMargin;
    }
    const std::int32_t margin = scores[best] - plain;
    result.marginPerFeature = margin / features;
    if (margin < table.minMargin || result.marginPerFeature < table.minMarginPerFeature) {
        return result;
    }
    result.language = table.languages[best];
    return result;
}

} // namespace glyphora::detect
