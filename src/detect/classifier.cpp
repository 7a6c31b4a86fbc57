// @file The classifier's scoring: one feature scan, a table look-up per feature, a sum per
// language.
#include "detect/classifier.h"

#include "detect/features.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <span>

namespace glyphora::detect {
namespace {

constexpr std::size_t MAX_LANGUAGES = 64;

// Where a known feature's entries are.
struct FeatureEntries {
    std::size_t index = 0; // among the table's features
    std::size_t firstWeight = 0;
    std::size_t firstLanguageByte = 0;
};

std::size_t languageByteCount(std::size_t entries) {
    return std::min(entries, LANGUAGE_SET_BYTES);
}

std::uint32_t bucketOf(std::uint32_t hash) {
    return hash >> (32 - TABLE_BUCKET_BITS);
}

// Index of the feature `hash` names, or -1. A bucket holds a few features: a walk beats a
// binary search.
std::int32_t findFeature(const TokenTable& table, std::uint32_t hash) {
    const std::uint32_t bucket = bucketOf(hash);
    const auto residue =
        static_cast<std::uint16_t>(hash >> (32 - TABLE_BUCKET_BITS - TABLE_RESIDUE_BITS));
    const std::size_t end = std::min<std::size_t>(table.buckets[bucket + 1], table.residues.size());
    for (std::size_t i = table.buckets[bucket]; i < end && table.residues[i] <= residue; ++i) {
        if (table.residues[i] == residue) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// The entries of feature `index` of the bucket of `hash`: the bucket's features lie one after
// another, so they are the bucket's start plus its earlier features' sizes. Needed once per
// distinct feature, so the search for the common repeated ones skips the sums.
FeatureEntries entriesOf(const TokenTable& table, std::uint32_t hash, std::size_t index) {
    const std::uint32_t bucket = bucketOf(hash);
    FeatureEntries found{index, table.bucketEntries[bucket], table.bucketLanguageBytes[bucket]};
    for (std::size_t i = table.buckets[bucket]; i < index; ++i) {
        found.firstWeight += table.entryCounts[i];
        found.firstLanguageByte += languageByteCount(table.entryCounts[i]);
    }
    return found;
}

// Adds a feature's weights to the scores of its languages; false if its entries would lie
// outside the table.
bool addEntries(const TokenTable& table, const FeatureEntries& feature,
                std::span<std::int32_t> scores) {
    const std::size_t count = table.entryCounts[feature.index];
    const std::size_t bytes = languageByteCount(count);
    if (feature.firstWeight + count > table.entryWeights.size() ||
        feature.firstLanguageByte + bytes > table.entryLanguages.size()) {
        return false;
    }
    const std::int8_t* weights = table.entryWeights.data() + feature.firstWeight;
    const std::uint8_t* languages = table.entryLanguages.data() + feature.firstLanguageByte;
    const auto add = [&](std::size_t language, std::size_t entry) {
        if (language < scores.size()) {
            scores[language] += weights[entry];
        }
    };
    if (count <= LANGUAGE_SET_BYTES) {
        for (std::size_t e = 0; e < count; ++e) {
            add(languages[e], e);
        }
        return true;
    }
    // A set of languages, lowest first, as the weights are ordered.
    std::size_t e = 0;
    for (std::size_t k = 0; k < LANGUAGE_SET_BYTES; ++k) {
        for (unsigned bits = languages[k]; bits != 0 && e < count; bits &= bits - 1, ++e) {
            add(8 * k + static_cast<std::size_t>(std::countr_zero(bits)), e);
        }
    }
    return true;
}

// The hashes scored lately, one per slot: a text repeats most of its tokens, and a repeat is
// known at once instead of by a bucket walk, which would otherwise cost most of the scoring.
class RecentHashes {
  public:
    RecentHashes() {
        // A slot's hashes all end in its index; one that does not can match none of them.
        for (std::size_t slot = 0; slot < SLOTS; ++slot) {
            hashes_[slot] = static_cast<std::uint32_t>(slot ^ 1);
        }
    }

    // False if `hash` is the last one its slot saw; else remembers it and says true.
    bool remember(std::uint32_t hash) {
        std::uint32_t& last = hashes_[hash & (SLOTS - 1)];
        if (last == hash) {
            return false;
        }
        last = hash;
        return true;
    }

  private:
    static constexpr std::size_t SLOTS = 4096;
    std::array<std::uint32_t, SLOTS> hashes_;
};

// The sums of one scoring: each distinct known feature adds its entries once.
struct Scores {
    const TokenTable& table;
    std::size_t languageCount;
    std::array<std::uint64_t, MAX_TABLE_FEATURES / 64> seen{};
    std::array<std::int32_t, MAX_LANGUAGES> byLanguage{};
    std::int32_t features = 0;
};

// Scores feature `hash` unless the table lacks it or it has been scored; adds the entries read
// to `steps`.
void scoreFeature(Scores& scores, std::uint32_t hash, std::uint64_t& steps) {
    const TokenTable& table = scores.table;
    const std::int32_t index = findFeature(table, hash);
    if (index < 0 || static_cast<std::size_t>(index) >= MAX_TABLE_FEATURES) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    std::uint64_t& word = scores.seen[i / 64];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if ((word & bit) != 0) {
        return;
    }
    word |= bit;
    if (!addEntries(table, entriesOf(table, hash, i),
                    std::span(scores.byLanguage).first(scores.languageCount))) {
        return;
    }
    ++scores.features;
    steps += table.entryCounts[i];
}

// Fills `ranked` with the languages that `supported` accepts, the highest sum first and the lower
// index among equals (as the best is chosen): a few passes over a few dozen sums.
template <typename Supported>
void rankLanguages(const TokenTable& table, std::span<const std::int32_t> byLanguage,
                   const Supported& supported,
                   std::array<std::string_view, RANKED_LANGUAGES>& ranked) {
    std::array<bool, MAX_LANGUAGES> taken{};
    for (std::string_view& name : ranked) {
        std::size_t next = byLanguage.size();
        for (std::size_t i = 0; i < byLanguage.size(); ++i) {
            if (!taken[i] && supported(i) &&
                (next == byLanguage.size() || byLanguage[i] > byLanguage[next])) {
                next = i;
            }
        }
        if (next == byLanguage.size()) {
            return;
        }
        taken[next] = true;
        name = table.languages[next];
    }
}

// The best's sum less that of the language ranked second; 0 with no second.
std::int32_t secondLead(const TokenTable& table, std::span<const std::int32_t> byLanguage,
                        std::size_t best,
                        const std::array<std::string_view, RANKED_LANGUAGES>& ranked) {
    for (std::size_t i = 0; i < byLanguage.size() && !ranked[1].empty(); ++i) {
        if (i != best && table.languages[i] == ranked[1]) {
            return byLanguage[best] - byLanguage[i];
        }
    }
    return 0;
}

} // namespace

Classification classify(const TokenTable& table, std::string_view text, std::uint64_t& steps) {
    Classification result;
    // A table whose parts disagree in size (it is generated, but cheap to check) classifies
    // nothing rather than reading past its arrays.
    constexpr std::size_t BUCKET_STARTS = (std::size_t{1} << TABLE_BUCKET_BITS) + 1;
    if (table.buckets.size() != BUCKET_STARTS || table.bucketEntries.size() != BUCKET_STARTS ||
        table.bucketLanguageBytes.size() != BUCKET_STARTS ||
        table.entryCounts.size() != table.residues.size() ||
        table.buckets.back() != table.residues.size()) {
        return result;
    }
    Scores scores{table, std::min(table.languages.size(), MAX_LANGUAGES)};
    const std::size_t languageCount = scores.languageCount;
    RecentHashes recent;
    std::uint64_t featuresRead = 0; // a local: the caller's count would be reread at every one
    scanFeatures(text, [&](std::uint32_t hash) {
        ++featuresRead;
        if (recent.remember(hash)) {
            scoreFeature(scores, hash, steps);
        }
    });
    steps += text.size() + featuresRead;

    const std::int32_t features = scores.features;
    const std::array<std::int32_t, MAX_LANGUAGES>& byLanguage = scores.byLanguage;
    result.features = features;
    if (features < table.minFeatures || languageCount == 0) {
        return result;
    }
    std::size_t best = 0;
    std::int32_t plain = 0;
    bool hasPlain = false;
    for (std::size_t i = 0; i < languageCount; ++i) {
        if (byLanguage[i] > byLanguage[best]) {
            best = i;
        }
        if (table.languages[i].empty()) {
            plain = byLanguage[i];
            hasPlain = true;
        }
    }
    if (table.languages[best].empty()) {
        return result;
    }
    if (!hasPlain) {
        plain = byLanguage[best] - table.minMargin;
    }
    const auto beatsPlain = [&](std::size_t language) {
        const std::int32_t margin = byLanguage[language] - plain;
        return !table.languages[language].empty() && margin >= table.minMargin &&
               margin / features >= table.minMarginPerFeature;
    };
    const std::int32_t margin = byLanguage[best] - plain;
    result.marginPerFeature = margin / features;
    if (!beatsPlain(best)) {
        return result;
    }
    result.language = table.languages[best];
    // A runner-up needs a lead of its own: a language the text gave nothing ties plain text.
    rankLanguages(
        table, std::span(byLanguage).first(languageCount),
        [&](std::size_t language) { return byLanguage[language] > plain && beatsPlain(language); },
        result.ranked);
    result.secondLeadPerFeature = secondLead(table, byLanguage, best, result.ranked) / features;
    return result;
}

} // namespace glyphora::detect
