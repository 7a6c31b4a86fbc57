// @file The token classifier: the trained table's best language for a text, with its margin.
#pragma once

#include "detect/token_table.h"

#include <cstdint>
#include <string_view>

namespace glyphora::detect {

struct Classification {
    std::string_view language;         // empty: plain text, or too little evidence
    std::int32_t marginPerFeature = 0; // over plain text, in weight units
    std::int32_t features = 0;         // distinct known features seen
};

// Scores `text` with `table`; adds the bytes and features it looked at to `steps`.
Classification classify(const TokenTable& table, std::string_view text, std::uint64_t& steps);

} // namespace glyphora::detect
