// @file One walk over a text's lines that fills what every line-counting rule needs.
#pragma once

#include "detect/confusions.h"
#include "detect/strong_signs.h"

#include <cstdint>
#include <string_view>

namespace glyphora::detect {

// The counts of the rules that read every line of a text.
struct TextSurvey {
    DocumentSigns document;
    StructureSigns structure;
    KeyValueShape keyValue;
    PlainDataShape plainData;
    ConfusionSigns confusion;
};

// Splits `text` into lines once and gives each line to every rule, so that a detection costs
// one split, one trim and one byte set per line however many rules read it. Adds the bytes it
// read to `steps`.
TextSurvey surveyText(std::string_view text, std::uint64_t& steps);

} // namespace glyphora::detect
