// @file The single line walk behind the line-counting rules.
#include "detect/text_survey.h"

#include "detect/text_scan.h"

namespace glyphora::detect {

TextSurvey surveyText(std::string_view text, std::uint64_t& steps) {
    TextSurvey survey;
    LineReader lines(text, steps);
    std::string_view raw;
    while (lines.next(raw)) {
        const TextLine line = textLine(raw);
        addDocumentLine(survey.document, line);
        addStructureLine(survey.structure, line);
        addKeyValueLine(survey.keyValue, line);
        addPlainDataLine(survey.plainData, line);
        addConfusionLine(survey.confusion, line);
    }
    return survey;
}

} // namespace glyphora::detect
