// @file The plug-in's settings and the text of Glyphora.ini.
#pragma once

#include "core/catalogue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

inline constexpr std::int32_t MIN_FAVORITES = 1;
inline constexpr std::int32_t MAX_FAVORITES = 10;

struct PluginSettings {
    std::int32_t maxFavorites = 5;
    bool autoShowOnNewTab = true;
    // A new tab without an extension, in Normal text, takes the suggestion from its text.
    bool applySuggestionToNewTabs = false;
    // A new tab takes the language of the tab that was current just before it.
    bool newTabsTakeSourceLanguage = false;
};

// Favourite user-defined languages are kept by name in this line, written after the three
// lines of the earlier version (which ignores it) and only when there is one.
inline constexpr std::string_view USER_FAVORITES_KEY = "FavoriteUserLanguages";

// Written last, after every line an earlier version knows (which ignores it), and only when on.
inline constexpr std::string_view APPLY_SUGGESTION_KEY = "ApplySuggestionToNewTabs";
// After that, and likewise only when on.
inline constexpr std::string_view SOURCE_LANGUAGE_KEY = "NewTabsTakeSourceLanguage";

// A user-defined favourite of the file and its place among all favourites, newest first.
struct UserFavorite {
    std::int64_t position = 0;
    std::u16string name;
};

// What one settings file says; an absent key leaves the setting as it was.
struct SettingsFileContent {
    std::optional<std::int32_t> maxFavorites; // already clamped to 1..10
    std::optional<bool> autoShowOnNewTab;
    std::optional<bool> applySuggestionToNewTabs;
    std::optional<bool> newTabsTakeSourceLanguage;
    // Whether any "FavoriteIDs" piece read as a number, matching an entry or not.
    bool listsFavoriteIds = false;
    // Per language id, how many matching ids were listed before its last listing, or -1.
    // A favourite's place among all favourites follows from this, which keeps a huge file's
    // ids out of memory.
    std::array<std::int64_t, BUILT_IN_ID_LIMIT> favoriteRank{};
    std::int64_t matchedIdCount = 0;
    // In file order, each name once; at most as many as the host can have.
    std::vector<UserFavorite> userFavorites;
};

// Reads a decimal number the way strtol does in base 10 (leading white space, optional sign,
// digits, the rest ignored). No digit gives nothing; values beyond 32 bits saturate.
std::optional<std::int32_t> readDecimal(std::string_view text);

// Parses the file's bytes. Lines end at LF; a CR right before the LF is dropped with it.
SettingsFileContent parseSettingsText(std::string_view text);

// Applies parsed content: settings that the file names, and, when it lists any favourite, the
// favourites with pin orders in the order the file gives them (newest first). A
// favourite the catalogue lacks is kept as an entry awaiting the host. Rebuilds the order only
// when it applied favourites.
void applySettingsContent(const SettingsFileContent& content, PluginSettings& settings,
                          LanguageCatalogue& catalogue, DisplayOrder& order);

// The exact bytes the module writes: three CR LF lines with the built-in favourites newest
// first, a fourth with the user-defined ones when there are any, then the suggestion's line
// and the new tabs' line, each only when on.
std::string formatSettingsText(const PluginSettings& settings, const LanguageCatalogue& catalogue);

} // namespace glyphora
