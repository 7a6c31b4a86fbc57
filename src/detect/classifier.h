// @file The token classifier: the trained table's best language for a text, with its margin.
#pragma once

#include "detect/detector.h"
#include "detect/token_table.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace glyphora::detect {

struct Classification {
    std::string_view language;         // empty: plain text, or too little evidence
    std::int32_t marginPerFeature = 0; // over plain text, in weight units
    std::int32_t features = 0;         // distinct known features seen
    // The languages that beat plain text by the table's margins, best first (the first is
    // `language` when that is set); empty names after the last.
    std::array<std::string_view, RANKED_LANGUAGES> ranked{};
    // How far `ranked[0]` leads `ranked[1]`, per feature, in weight units; 0 without both.
    std::int32_t secondLeadPerFeature = 0;
};

// Scores `text` with `table`; adds the bytes and features it looked at to `steps`.
Classification classify(const TokenTable& table, std::string_view text, std::uint64_t& steps);

} // namespace glyphora::detect
