// @file The marks that keep a left-to-right name as it is written inside a right-to-left line.
#pragma once

#include <string>
#include <string_view>

namespace glyphora {

// Embeddings, not the later isolates: Windows' text drawing has honoured these in every release,
// while one that predates the isolates draws them as unknown characters. Where a name stands
// alone or ends its line, as ours do, both read the same.
inline constexpr wchar_t LEFT_TO_RIGHT_EMBEDDING = L'\u202A';
inline constexpr wchar_t RIGHT_TO_LEFT_EMBEDDING = L'\u202B';
inline constexpr wchar_t POP_DIRECTIONAL_FORMATTING = L'\u202C';

// `name` as one left-to-right run inside a right-to-left line, so that the neutral characters at
// its ends stay where it writes them: "C++", not "++C"; "Markdown (preinstalled)" with its
// parenthesis at the end.
std::wstring leftToRightRun(std::wstring_view name);

// A list row as drawn in a right-to-left line: a favourite's star stays first (rightmost), the
// name after it one left-to-right run.
std::wstring rowInRightToLeftLine(std::wstring_view row);

// The whole line held right to left, also in a control that lays its text out from the left: a
// static ignores its right-to-left reading style under Wine. Where the line already reads from
// the right, the embedding changes nothing that shows.
std::wstring rightToLeftLine(std::wstring_view line);

// The suggestion's line: `suggestedFromText` with "%s" replaced by `name`. In a right-to-left
// language the name is a left-to-right run and the line is held right to left.
std::wstring suggestionLineText(std::wstring_view suggestedFromText, std::wstring_view name,
                                bool rightToLeft);

// The two-name line: `suggestedTwoFromText`'s first "%s" replaced by `first`, its second by
// `second`, each a left-to-right run in a right-to-left language.
std::wstring suggestionLineText(std::wstring_view suggestedTwoFromText, std::wstring_view first,
                                std::wstring_view second, bool rightToLeft);

} // namespace glyphora
