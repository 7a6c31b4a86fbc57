// @file The detector: strong signs first, then the token classifier and its confusion rules.
#include "detect/detector.h"

#include "detect/classifier.h"
#include "detect/confusions.h"
#include "detect/languages.h"
#include "detect/strong_signs.h"
#include "detect/text_survey.h"
#include "detect/token_table.h"

#include <algorithm>
#include <optional>

namespace glyphora {
namespace {

// Keyword counts: telling, but a few lines of prose can hold such words too.
constexpr std::int32_t STRUCTURE_SIGN = 95;
// A layout that few other texts have: sections and pairs, Markdown's marks.
constexpr std::int32_t SHAPE_SIGN = 90;

Detection declared(std::string_view name) {
    return Detection{name, DECLARED_SIGN};
}

} // namespace

std::string_view detectionWindow(std::string_view bytes) {
    return bytes.substr(0, DETECTION_BYTE_LIMIT);
}

namespace {

// The detection, and in `classified` the classifier's reading when the rules came to it.
Detection detectStages(std::string_view bytes, DetectionWork* work,
                       std::optional<detect::Classification>& classified) {
    const std::string_view text = detectionWindow(bytes);
    const bool truncated = bytes.size() > text.size();
    // Every pass adds the bytes it reads, so that one that turned quadratic would show here.
    std::uint64_t steps = 0;
    const auto finish = [&](Detection detection) {
        if (work != nullptr) {
            work->steps += steps;
        }
        return detection;
    };

    for (const std::string_view sign :
         {detect::shebangLanguage(text, steps), detect::modelineLanguage(text, steps),
          detect::headerLanguage(text, truncated, steps)}) {
        if (!sign.empty()) {
            return finish(declared(sign));
        }
    }
    const detect::TextSurvey survey = detect::surveyText(text, steps);
    const std::string_view document = detect::documentLanguage(survey.document);
    if (!document.empty()) {
        return finish(declared(document));
    }
    const std::string_view structure = detect::structureLanguage(survey.structure, text, steps);
    if (!structure.empty()) {
        return finish(Detection{structure, STRUCTURE_SIGN});
    }
    // A script for an interpreter the editor has no language for.
    if (text.substr(0, 2) == "#!" && text.substr(0, 3) != "#![") {
        return finish({});
    }
    const std::string_view keyValue = detect::keyValueFileLanguage(survey.keyValue);
    if (!keyValue.empty()) {
        return finish(Detection{keyValue, SHAPE_SIGN});
    }
    if (detect::looksLikePlainData(survey.plainData) ||
        detect::onlySharedComments(survey.plainData)) {
        return finish({});
    }
    if (survey.confusion.markdownTable) {
        return finish(Detection{detect::MARKDOWN, SHAPE_SIGN});
    }
    const detect::Classification& guess =
        classified.emplace(detect::classify(detect::TOKEN_TABLE, text, steps));
    if (guess.language.empty()) {
        // Markdown reads much like prose; its marks tell it apart. Lua's documentation stubs
        // and a Lisp file's first lines are mostly comments, too few tokens for the table; a
        // long Python file can spread its lead over too many tokens.
        for (const std::string_view shaped :
             {detect::markdownLanguage(text, steps), detect::luaLanguage(text, steps),
              detect::lispCommentLanguage(text, steps), detect::pythonLanguage(text, steps),
              detect::yamlLanguage(text, steps), detect::texLanguage(text, steps)}) {
            if (!shaped.empty()) {
                return finish(Detection{shaped, SHAPE_SIGN});
            }
        }
        return finish({});
    }
    const std::string_view resolved =
        detect::resolveConfusion(guess.language, text, survey.confusion, survey.keyValue, steps);
    if (resolved.empty()) {
        return finish({});
    }
    const std::int32_t confidence = std::clamp(guess.marginPerFeature, 1, DECLARED_SIGN - 1);
    return finish(Detection{resolved, confidence});
}

} // namespace

Detection detectLanguage(std::string_view bytes, DetectionWork* work) {
    std::optional<detect::Classification> classified;
    return detectStages(bytes, work, classified);
}

std::size_t detectRanked(std::string_view bytes,
                         std::span<std::string_view, RANKED_LANGUAGES> names, DetectionWork* work) {
    const RankedDetection ranked = detectWithRunnersUp(bytes, work);
    std::copy(ranked.names.begin(), ranked.names.begin() + ranked.count, names.begin());
    return ranked.count;
}

RankedDetection detectWithRunnersUp(std::string_view bytes, DetectionWork* work) {
    RankedDetection ranked;
    std::optional<detect::Classification> classified;
    ranked.best = detectStages(bytes, work, classified);
    if (ranked.best.name.empty()) {
        return ranked;
    }
    ranked.names[ranked.count++] = ranked.best.name;
    if (ranked.best.confidence == DECLARED_SIGN) {
        return ranked;
    }
    // A keyword, layout or shape rule answered before the classifier ran: its runners-up
    // still come from the table.
    if (!classified) {
        std::uint64_t steps = 0;
        classified.emplace(detect::classify(detect::TOKEN_TABLE, detectionWindow(bytes), steps));
        if (work != nullptr) {
            work->steps += steps;
        }
    }
    for (const std::string_view name : classified->ranked) {
        if (ranked.count < ranked.names.size() && !name.empty() && name != ranked.best.name) {
            ranked.names[ranked.count++] = name;
        }
    }
    ranked.secondIsClose =
        ranked.count > 1 && (classified->ranked[0] != ranked.best.name ||
                             classified->secondLeadPerFeature * CLOSE_SECOND_LEAD_PARTS <=
                                 classified->marginPerFeature);
    return ranked;
}

Detection availableSuggestion(Detection detected, bool darkMode, HasLanguage hasLanguage,
                              void* context) {
    if (detected.name.empty()) {
        return {};
    }
    if (detected.name == detect::MARKDOWN) {
        const std::string_view markdown = markdownLanguageName(darkMode, hasLanguage, context);
        return markdown.empty() ? Detection{} : Detection{markdown, detected.confidence};
    }
    return hasLanguage(context, detected.name) ? detected : Detection{};
}

std::string_view markdownLanguageName(bool darkMode, HasLanguage hasLanguage, void* context) {
    constexpr std::string_view LIGHT = "Markdown (preinstalled)";
    constexpr std::string_view DARK = "Markdown (preinstalled dark mode)";
    const std::string_view preferred = darkMode ? DARK : LIGHT;
    const std::string_view other = darkMode ? LIGHT : DARK;
    if (hasLanguage(context, preferred)) {
        return preferred;
    }
    return hasLanguage(context, other) ? other : std::string_view{};
}

} // namespace glyphora
