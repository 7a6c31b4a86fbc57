// @file The single line walk behind the line-counting rules.
#include "detect/text_survey.h"

#include "detect/text_scan.h"

namespace glyphora::detect {

// Cuts the text into lines and passes each one, in order and blank ones included, to five rules.
// Some carry state between lines, as `ruleHead` and `inBlockComment` do, so none may be skipped.
TextSurvey surveyText(std::string_view text, std::uint64_t& steps) {
    TextSurvey survey;
    LineReader lines(text, steps);
    std::string_view raw;
    while (lines.next(raw)) {
        const TextLine line = textLine(raw);
        addDocumentLine(survey.document, line);
        addStructureLine(survey.structure, line, steps);
        addKeyValueLine(survey.keyValue, line, steps);
        addPlainDataLine(survey.plainData, line, steps);
        addConfusionLine(survey.confusion, line, steps);
    }
    return survey;
}

} // namespace glyphora::detect
