// @file Turning the host's answers into a catalogue, and keeping the pins across a rebuild.
#include "core/host_catalogue.h"

#include <limits>

namespace glyphora {
namespace {

// Every user-defined command the menu holds, in order: calls `visit(commandId, name)` until it
// returns true. The host keeps the ids of the others when it removes a language, so the whole
// range is walked, past the gaps, until as many commands as it counts have been found.
template <typename Visit> void forEachUserLanguage(LanguageAnswers& host, Visit visit) {
    const UserLanguageCommands commands = host.userLanguageCommands();
    const std::int32_t count =
        commands.count < MAX_USER_LANGUAGES ? commands.count : MAX_USER_LANGUAGES;
    std::int32_t found = 0;
    for (std::int32_t i = 0; i < MAX_USER_LANGUAGES && found < count; ++i) {
        // A base near the top of the range would wrap; such a host has no such commands.
        const std::int64_t id = std::int64_t{commands.baseCommand} + 1 + i;
        if (id <= 0 || id > std::numeric_limits<std::int32_t>::max()) {
            return;
        }
        const auto commandId = static_cast<std::int32_t>(id);
        const std::optional<std::u16string> text = host.menuCommandText(commandId);
        if (!text) {
            continue;
        }
        ++found;
        if (!text->empty() && visit(commandId, *text)) {
            return;
        }
    }
}

} // namespace

LanguageCatalogue catalogueFromHost(LanguageAnswers& host) {
    LanguageCatalogue catalogue;
    const std::u16string first = host.builtInName(0);
    if (first.empty()) {
        buildCatalogue(catalogue);
        return catalogue;
    }
    for (std::int32_t id = 0; id < BUILT_IN_ID_LIMIT; ++id) {
        std::u16string name = id == 0 ? first : host.builtInName(id);
        if (id > 0 && (name.empty() || name == first)) {
            break;
        }
        if (name == END_MARKER_NAME) {
            continue;
        }
        if (id == USER_LANGUAGE_ID) {
            // The host's answer here follows the current buffer's user-defined language.
            name = USER_LANGUAGE_ID_NAME;
        }
        if (findEntryByName(catalogue, name) == -1) {
            catalogue.push_back(LanguageEntry{std::move(name), id});
        }
    }
    forEachUserLanguage(host, [&catalogue](std::int32_t, const std::u16string& name) {
        if (findEntryByName(catalogue, name) == -1) {
            appendUserLanguage(catalogue, name);
        }
        return false;
    });
    return catalogue;
}

std::optional<std::int32_t> findUserLanguageCommand(LanguageAnswers& host,
                                                    std::u16string_view name) {
    std::optional<std::int32_t> found;
    forEachUserLanguage(host, [&](std::int32_t commandId, const std::u16string& text) {
        if (text == name) {
            found = commandId;
        }
        return found.has_value();
    });
    return found;
}

void adoptCatalogue(LanguageCatalogue& catalogue, LanguageCatalogue fresh) {
    for (const LanguageEntry& old : catalogue) {
        if (!old.isFavorite) {
            continue;
        }
        const std::int32_t index = old.kind == LanguageKind::BuiltIn
                                       ? findBuiltInEntry(fresh, old.langId)
                                       : findUserLanguageEntry(fresh, old.name);
        if (index != -1) {
            LanguageEntry& entry = fresh[static_cast<std::size_t>(index)];
            entry.isFavorite = true;
            entry.pinOrder = old.pinOrder;
        }
    }
    catalogue = std::move(fresh);
}

} // namespace glyphora
