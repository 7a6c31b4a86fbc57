// @file The classifier's reading of a packed token table: a feature found behind others in its
// bucket, languages stored as a set, a table whose parts disagree, and the ranking of the
// languages that beat plain text.
#include "detect/classifier.h"
#include "detect/features.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora::detect {
namespace {

constexpr std::array<std::string_view, 9> LANGUAGES = {"", "A", "B", "C", "D", "E", "F", "G", "H"};

struct Feature {
    std::uint32_t hash;
    std::vector<std::pair<std::uint8_t, std::int8_t>> entries; // ascending languages
};

// The arrays a table views, packed as the trainer packs them; `features` ascend by hash.
struct PackedTable {
    std::vector<std::uint16_t> residues;
    std::vector<std::uint16_t> buckets = std::vector<std::uint16_t>((1u << TABLE_BUCKET_BITS) + 1);
    std::vector<std::uint16_t> bucketEntries = buckets;
    std::vector<std::uint16_t> bucketLanguageBytes = buckets;
    std::vector<std::uint8_t> counts;
    std::vector<std::uint8_t> languages;
    std::vector<std::int8_t> weights;

    explicit PackedTable(const std::vector<Feature>& features) {
        for (const Feature& feature : features) {
            const std::size_t bucket = (feature.hash >> (32 - TABLE_BUCKET_BITS)) + 1;
            residues.push_back(static_cast<std::uint16_t>(
                feature.hash >> (32 - TABLE_BUCKET_BITS - TABLE_RESIDUE_BITS)));
            counts.push_back(static_cast<std::uint8_t>(feature.entries.size()));
            std::uint64_t set = 0;
            for (const auto& [language, weight] : feature.entries) {
                weights.push_back(weight);
                set |= std::uint64_t{1} << language;
                if (feature.entries.size() <= LANGUAGE_SET_BYTES) {
                    languages.push_back(language);
                }
            }
            if (feature.entries.size() > LANGUAGE_SET_BYTES) {
                for (std::size_t k = 0; k < LANGUAGE_SET_BYTES; ++k) {
                    languages.push_back(static_cast<std::uint8_t>(set >> (8 * k)));
                }
            }
            ++buckets[bucket];
            bucketEntries[bucket] =
                static_cast<std::uint16_t>(bucketEntries[bucket] + feature.entries.size());
            bucketLanguageBytes[bucket] = static_cast<std::uint16_t>(
                bucketLanguageBytes[bucket] + std::min(feature.entries.size(), LANGUAGE_SET_BYTES));
        }
        for (std::size_t i = 1; i < buckets.size(); ++i) {
            buckets[i] = static_cast<std::uint16_t>(buckets[i] + buckets[i - 1]);
            bucketEntries[i] = static_cast<std::uint16_t>(bucketEntries[i] + bucketEntries[i - 1]);
            bucketLanguageBytes[i] =
                static_cast<std::uint16_t>(bucketLanguageBytes[i] + bucketLanguageBytes[i - 1]);
        }
    }

    TokenTable view() const {
        return TokenTable{LANGUAGES,
                          residues,
                          buckets,
                          bucketEntries,
                          bucketLanguageBytes,
                          counts,
                          languages,
                          weights,
                          8,
                          1,
                          0,
                          0};
    }
};

std::string_view classified(const TokenTable& table, std::string_view text) {
    std::uint64_t steps = 0;
    return classify(table, text, steps).language;
}

// The one word of the texts below; the lowest hash bit the table keeps.
const std::uint32_t WORD = feature_detail::hashBytes(FeatureKind::Word, "alpha");
constexpr std::uint32_t RESIDUE_STEP = 1u << (32 - TABLE_BUCKET_BITS - TABLE_RESIDUE_BITS);

TEST(ClassifierTable, FindsEachFeatureAndItsOwnEntries) {
    // Decoys just below and above the word in its bucket: reading the word's entries at the
    // bucket's start, or at a neighbour's, gives B or C instead of A.
    ASSERT_NE((WORD / RESIDUE_STEP) % (1u << TABLE_RESIDUE_BITS), 0u) << "decoy must share bucket";
    ASSERT_NE((WORD / RESIDUE_STEP + 1) % (1u << TABLE_RESIDUE_BITS), 0u);
    // The one below has seven entries, stored as a set: six language bytes, not seven.
    const Feature below{WORD - RESIDUE_STEP,
                        {{2, 90}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}};
    const Feature word{WORD, {{1, 40}}};
    const Feature above{WORD + RESIDUE_STEP, {{3, 90}}};
    const struct {
        const char* name;
        std::vector<Feature> features;
        std::string_view expected;
    } cases[] = {
        {"alone", {word}, "A"},
        {"behind a feature with a language set", {below, word}, "A"},
        {"before another", {word, above}, "A"},
        {"between two", {below, word, above}, "A"},
        {"only decoys", {below, above}, ""},
    };
    for (const auto& c : cases) {
        const PackedTable table(c.features);
        EXPECT_EQ(classified(table.view(), "alpha\n"), c.expected) << c.name;
    }
}

TEST(ClassifierTable, ReadsALanguageSetInTheOrderOfItsWeights) {
    // Seven entries: stored as a set. Only the last language's weight is high, so a set read in
    // any order but ascending, or a set bit past the entries, names another language.
    Feature word{WORD, {}};
    for (std::uint8_t language = 2; language <= 8; ++language) {
        word.entries.emplace_back(language, language == 6 ? std::int8_t{70} : std::int8_t{-5});
    }
    const PackedTable table({word});
    EXPECT_EQ(classified(table.view(), "alpha"), "F");
}

TEST(ClassifierTable, ATableWhosePartsDisagreeClassifiesNothing) {
    const PackedTable good({Feature{WORD, {{1, 40}}}});
    ASSERT_EQ(classified(good.view(), "alpha"), "A");

    PackedTable shortBuckets = good;
    shortBuckets.bucketEntries.pop_back();
    PackedTable shortCounts = good;
    shortCounts.counts.clear();
    PackedTable entriesPastTheEnd = good;
    entriesPastTheEnd.weights.clear();
    PackedTable languagesPastTheEnd = good;
    languagesPastTheEnd.languages.clear();
    for (const PackedTable* bad :
         {&shortBuckets, &shortCounts, &entriesPastTheEnd, &languagesPastTheEnd}) {
        EXPECT_EQ(classified(bad->view(), "alpha"), "");
    }
}

TEST(ClassifierTable, RanksTheLanguagesThatBeatPlainTextBestFirst) {
    using Entries = std::vector<std::pair<std::uint8_t, std::int8_t>>;
    using Ranked = std::vector<std::string_view>;
    const struct {
        const char* name;
        Entries entries;
        std::int32_t minMargin;
        Ranked expected;
    } cases[] = {
        {"three kept of four, by score", {{1, 10}, {2, 40}, {3, 20}, {4, 30}}, 0, {"B", "D", "C"}},
        {"equal scores: the lower index first", {{1, 40}, {3, 50}, {5, 40}}, 0, {"C", "A", "E"}},
        {"one below plain text is left out", {{1, 40}, {2, -10}}, 0, {"A"}},
        {"one short of the margin is left out", {{1, 40}, {2, 30}, {3, 20}}, 25, {"A", "B"}},
        {"plain text ahead: none", {{0, 50}, {1, 40}, {2, 30}}, 0, {}},
        {"the best short of the margin: none", {{1, 20}, {2, 10}}, 25, {}},
    };
    for (const auto& c : cases) {
        const PackedTable packed({Feature{WORD, c.entries}});
        TokenTable table = packed.view();
        table.minMargin = c.minMargin;
        std::uint64_t steps = 0;
        const Classification result = classify(table, "alpha", steps);
        Ranked ranked;
        for (const std::string_view name : result.ranked) {
            if (!name.empty()) {
                ranked.push_back(name);
            }
        }
        EXPECT_EQ(ranked, c.expected) << c.name;
        EXPECT_EQ(result.language, c.expected.empty() ? std::string_view{} : c.expected.front())
            << c.name;
    }
}

} // namespace
} // namespace glyphora::detect
