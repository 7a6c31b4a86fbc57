// @file The language suggestion: which of the editor's languages a text is written in, if any.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace glyphora {

// Only this much of a text is read: the start of a document says what it is, and the cost of a
// detection must not grow with the document.
inline constexpr std::size_t DETECTION_BYTE_LIMIT = 64 * 1024;

// The part of `bytes` that detection reads: its first DETECTION_BYTE_LIMIT bytes.
std::string_view detectionWindow(std::string_view bytes);

// The confidence of a sign that names the language outright: a shebang, a modeline, a document's
// header ("<?xml", "<?php", an HTML doctype, "%!PS", a whole JSON value), a unified diff's
// headers, a LaTeX document class. Only such a sign may change a tab's language unasked.
inline constexpr std::int32_t DECLARED_SIGN = 100;

struct Detection {
    // The editor's name of the language (UTF-8, as the editor's language list has it), or empty
    // for no suggestion. "Markdown" stands for the editor's user-defined Markdown languages
    // (see markdownLanguageName).
    std::string_view name;
    // DECLARED_SIGN for a sign that names the language outright; 95 for the keywords and layout
    // of a language the table knows too little of; 90 for a telling layout (sections and pairs,
    // Markdown's marks); otherwise how clearly the token statistics favour it, 1..99. 0 with no
    // suggestion.
    std::int32_t confidence = 0;
};

// The work of one detection: the bytes every pass read (each line it walked, each search over a
// line or the whole window), and the classifier's tokens and table entries. Grows at most
// linearly with the window's size, which the tests and the fuzzer check.
struct DetectionWork {
    std::uint64_t steps = 0;
};

// Detects the language of the window of `bytes` (any bytes: UTF-8, an ANSI code page, binary).
// Never throws and allocates nothing.
Detection detectLanguage(std::string_view bytes, DetectionWork* work = nullptr);

// At most this many names in a ranked detection: the suggestion and its runners-up.
inline constexpr std::size_t RANKED_LANGUAGES = 3;

// Writes detectLanguage's name to `names[0]`, then the classifier's next best languages that
// beat plain text by its margins, best first; returns how many it wrote (0: no suggestion). A
// sign that names the language outright gives that name alone. Never throws, allocates nothing.
std::size_t detectRanked(std::string_view bytes,
                         std::span<std::string_view, RANKED_LANGUAGES> names,
                         DetectionWork* work = nullptr);

// A runner-up that the best leads by at most this part of the best's margin over plain text is a
// near miss worth naming: a sixth keeps "C, or C++" and drops "Go, or C".
inline constexpr std::int32_t CLOSE_SECOND_LEAD_PARTS = 6;

// A detection with its runners-up: what detectLanguage and detectRanked give, from one pass.
struct RankedDetection {
    Detection best;
    std::array<std::string_view, RANKED_LANGUAGES> names{};
    std::size_t count = 0;
    // `names[1]` came close to `names[0]`: the classifier ranks them first and second within
    // CLOSE_SECOND_LEAD_PARTS, or ranks it above a rule's answer. False with one name or none.
    bool secondIsClose = false;
};

RankedDetection detectWithRunnersUp(std::string_view bytes, DetectionWork* work = nullptr);

// A predicate over the running editor's language names (UTF-8).
using HasLanguage = bool (*)(void* context, std::string_view name);

// `detected` named as the running editor names it, if the editor has that language; else no
// suggestion. Markdown becomes the editor's Markdown language for its mode
// (markdownLanguageName).
Detection availableSuggestion(Detection detected, bool darkMode, HasLanguage hasLanguage,
                              void* context);

// The editor's user-defined Markdown language that fits its mode: the dark one in dark mode
// when the editor has it, else the light one, else the other one; empty if it has neither.
std::string_view markdownLanguageName(bool darkMode, HasLanguage hasLanguage, void* context);

} // namespace glyphora
