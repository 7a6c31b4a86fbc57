// @file The marks that keep a left-to-right name as it is written inside a right-to-left line.
#include "core/reading_order.h"

#include "core/selection_list.h"

namespace glyphora {
namespace {

// Closes the embedding it opens, so the direction ends with the text and runs can nest: a name's
// run inside a whole line's run each have their own closing mark.
std::wstring embedded(wchar_t embedding, std::wstring_view text) {
    std::wstring run;
    run.reserve(text.size() + 2);
    run += embedding;
    run += text;
    run += POP_DIRECTIONAL_FORMATTING;
    return run;
}

// Compares unit by unit because the row is wchar_t text and the prefix char16_t, which string
// views cannot compare directly.
bool startsWithFavoritePrefix(std::wstring_view row) {
    if (row.size() < FAVORITE_PREFIX.size()) {
        return false;
    }
    for (std::size_t i = 0; i < FAVORITE_PREFIX.size(); ++i) {
        if (row[i] != static_cast<wchar_t>(FAVORITE_PREFIX[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::wstring leftToRightRun(std::wstring_view name) {
    return embedded(LEFT_TO_RIGHT_EMBEDDING, name);
}

std::wstring rowInRightToLeftLine(std::wstring_view row) {
    // For "★ C++" the name starts at 2, so the star and its space stay outside the run; a row
    // without the star becomes one run as a whole.
    const std::size_t nameStart = startsWithFavoritePrefix(row) ? FAVORITE_PREFIX.size() : 0;
    return std::wstring(row.substr(0, nameStart)) + leftToRightRun(row.substr(nameStart));
}

std::wstring rightToLeftLine(std::wstring_view line) {
    return embedded(RIGHT_TO_LEFT_EMBEDDING, line);
}

namespace {

// Replaces the "%s" at or after `from` with `name`; returns where the search goes on.
std::size_t placeName(std::wstring& line, std::size_t from, std::wstring_view name,
                      bool rightToLeft) {
    const std::size_t mark = line.find(L"%s", from);
    // Without a mark the line stays as it is, and a search from its end finds nothing either.
    if (mark == std::wstring::npos) {
        return line.size();
    }
    const std::wstring placed = rightToLeft ? leftToRightRun(name) : std::wstring(name);
    line.replace(mark, 2, placed);
    // Going on behind the placed name keeps a "%s" inside that name from being taken for the next
    // mark.
    return mark + placed.size();
}

} // namespace

std::wstring suggestionLineText(std::wstring_view suggestedFromText, std::wstring_view name,
                                bool rightToLeft) {
    std::wstring line(suggestedFromText);
    placeName(line, 0, name, rightToLeft);
    // The line's embedding goes on last, so that it encloses the name's own run.
    return rightToLeft ? rightToLeftLine(line) : line;
}

std::wstring suggestionLineText(std::wstring_view suggestedTwoFromText, std::wstring_view first,
                                std::wstring_view second, bool rightToLeft) {
    std::wstring line(suggestedTwoFromText);
    // The inner call fills the first mark before the outer one searches, and its result is where
    // that search starts. With "%s, %s" and "C" it is 1, or 3 right to left, where the run's two
    // marks count too.
    placeName(line, placeName(line, 0, first, rightToLeft), second, rightToLeft);
    return rightToLeft ? rightToLeftLine(line) : line;
}

} // namespace glyphora
