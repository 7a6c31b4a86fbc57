// @file How the editor names its languages, release by release; free of Windows headers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphora::standin {

enum class EditorRelease {
    Current,              // 8.9.7: 95 is "EscapeSequence (ANSI)", the end marker 96
    BeforeEscapeSequence, // the releases before it: the end marker at 95
    Silent,               // answers none of the language messages
};

// The main menu's first user-defined language is this command plus 1.
inline constexpr std::int32_t USER_LANGUAGE_BASE_COMMAND = 46180;

// The status text of a tab in a user-defined language.
std::wstring userLanguageStatus(std::wstring_view name);

// The name the editor answers for built-in id `langId` (its end marker included; ids past the
// end fall back to id 0's name); id 15 follows the tab's user-defined language when it has one.
// Empty for a silent editor.
std::wstring editorLanguageName(EditorRelease release, std::int32_t langId,
                                std::wstring_view currentUserLanguage);

// Whether `langId` is a language of that release that a tab can be set to (the end marker is
// not).
bool editorHasLanguage(EditorRelease release, std::int32_t langId);

} // namespace glyphora::standin
