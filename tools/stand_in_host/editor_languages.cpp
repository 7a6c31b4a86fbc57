// @file The editor's language names: the fixed table, and what 8.9.7 changed at its end.
#include "stand_in_host/editor_languages.h"
#include "core/host_catalogue.h"

#include "core/catalogue.h"
#include "win/wide_text.h"

namespace glyphora::standin {
namespace {

constexpr std::int32_t ESCAPE_SEQUENCE_ID = 95;

// The id of the end marker, one past the last language.
std::int32_t endMarkerId(EditorRelease release) {
    return release == EditorRelease::Current ? ESCAPE_SEQUENCE_ID + 1 : ESCAPE_SEQUENCE_ID;
}

} // namespace

std::wstring userLanguageStatus(std::wstring_view name) {
    return L"User Defined language file - " + std::wstring(name);
}

std::wstring editorLanguageName(EditorRelease release, std::int32_t langId,
                                std::wstring_view currentUserLanguage) {
    if (release == EditorRelease::Silent) {
        return {};
    }
    if (langId == USER_LANGUAGE_ID && !currentUserLanguage.empty()) {
        return L"udf - " + std::wstring(currentUserLanguage);
    }
    const std::int32_t end = endMarkerId(release);
    if (langId == end) {
        return L"External";
    }
    if (langId < 0 || langId > end) {
        return toWide(fixedLanguageName(0));
    }
    if (release == EditorRelease::Current && langId == ESCAPE_SEQUENCE_ID) {
        return L"EscapeSequence (ANSI)";
    }
    return toWide(fixedLanguageName(langId));
}

bool editorHasLanguage(EditorRelease release, std::int32_t langId) {
    // An old editor that names nothing still takes the ids of the fixed table.
    const std::int32_t end =
        release == EditorRelease::Silent ? FIXED_LANGUAGE_COUNT : endMarkerId(release);
    return langId >= 0 && langId < end;
}

} // namespace glyphora::standin
