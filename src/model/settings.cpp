// @file Reading and writing the text of Glyphora.ini.
#include "model/settings.h"

#include "model/clock.h"

#include <limits>

namespace glyphora {
namespace {

// The six characters C's isspace accepts in the "C" locale, tested directly so that neither the
// process locale nor a negative char matters.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Keys must match exactly, with no trimming and in the same case; lines with an unknown key or no
// '=' are ignored. When a key repeats, the later usable value wins, but FavoriteIDs lists add up.
void applyLine(std::string_view line, SettingsFileContent& content) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    // An empty value counts as absent, so "FavoriteIDs=" alone changes no pins.
    if (value.empty()) {
        return;
    }
    if (key == "MaxFavorites") {
        if (const auto n = readDecimal(value)) {
            content.maxFavorites = *n < MIN_FAVORITES   ? MIN_FAVORITES
                                   : *n > MAX_FAVORITES ? MAX_FAVORITES
                                                        : *n;
        }
    } else if (key == "AutoShowOnNewTab") {
        // Any other value, even "TRUE" or "yes", turns the setting off rather than leaving it
        // unset.
        content.autoShowOnNewTab = value == "1" || value == "true";
    } else if (key == "FavoriteIDs") {
        std::size_t start = 0;
        // `<=` permits the last pass after a trailing comma: for "1," start reaches 2, the piece
        // is empty and start moves past the end.
        while (start <= value.size()) {
            const std::size_t comma = value.find(',', start);
            const std::size_t end = comma == std::string_view::npos ? value.size() : comma;
            const std::string_view piece = value.substr(start, end - start);
            if (!piece.empty()) {
                if (const auto id = readDecimal(piece)) {
                    // Set before the range check, so a list holding only "-1" still counts as a
                    // list and clears every pin when applied.
                    content.listsFavoriteIds = true;
                    if (*id >= 0 && *id < LANGUAGE_COUNT) {
                        // The rank is the place among accepted ids; a duplicate id takes the rank
                        // of its last mention.
                        content.favoriteRank[static_cast<std::size_t>(*id)] =
                            content.matchedIdCount++;
                    }
                }
            }
            start = end + 1;
        }
    }
}

} // namespace

// Reads like atoi, but reports a missing number: "12abc" gives 12, "abc" gives nothing. Values out
// of range are clamped, so "4294967297" gives 2147483647.
std::optional<std::int32_t> readDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !isDigit(text[i])) {
        return std::nullopt;
    }
    // Accumulate the magnitude in 64 bits and stop growing it once it is past the 32-bit range.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        return magnitude >= limit ? std::numeric_limits<std::int32_t>::min()
                                  : static_cast<std::int32_t>(-magnitude);
    }
    return magnitude >= limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

SettingsFileContent parseSettingsText(std::string_view text) {
    SettingsFileContent content;
    // -1 marks an id as not listed, since 0 is a valid rank.
    content.favoriteRank.fill(-1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(start, end - start);
        // A '\r' is dropped only as part of "\r\n"; one ending a text without a newline stays in
        // the value.
        if (newline != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            applyLine(line, content);
        }
        start = end + 1;
    }
    return content;
}

void applySettingsContent(const SettingsFileContent& content, PluginSettings& settings,
                          LanguageCatalogue& catalogue, DisplayOrder& order) {
    if (content.maxFavorites) {
        settings.maxFavorites = *content.maxFavorites;
    }
    if (content.autoShowOnNewTab) {
        settings.autoShowOnNewTab = *content.autoShowOnNewTab;
    }
    // Without a list, the existing pins and display order stay untouched.
    if (!content.listsFavoriteIds) {
        return;
    }
    const std::int64_t now = currentTime();
    for (LanguageEntry& entry : catalogue) {
        unpin(entry);
        if (entry.langId >= 0 && entry.langId < LANGUAGE_COUNT) {
            const std::int64_t rank = content.favoriteRank[static_cast<std::size_t>(entry.langId)];
            if (rank >= 0) {
                entry.isFavorite = true;
                // Earlier ids get newer pin times: ranks 0, 1 and 2 become now, now-1 and now-2,
                // so they sort in list order and none lies in the future.
                entry.pinnedAt = now - rank;
            }
        }
    }
    rebuildDisplayOrder(catalogue, order);
}

// Produces what parseSettingsText reads; with favourites 3 and 7 the last line is
// "FavoriteIDs=3,7".
std::string formatSettingsText(const PluginSettings& settings, const LanguageCatalogue& catalogue) {
    std::string text = "MaxFavorites=" + std::to_string(settings.maxFavorites) + "\r\n";
    text += settings.autoShowOnNewTab ? "AutoShowOnNewTab=1\r\n" : "AutoShowOnNewTab=0\r\n";
    text += "FavoriteIDs=";
    bool first = true;
    for (const LanguageEntry& entry : catalogue) {
        if (entry.isFavorite) {
            if (!first) {
                text += ',';
            }
            text += std::to_string(entry.langId);
            first = false;
        }
    }
    text += "\r\n";
    return text;
}

} // namespace glyphora
