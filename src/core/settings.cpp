// @file Reading and writing the text of Glyphora.ini.
#include "core/settings.h"

#include "core/name_text.h"

#include <algorithm>
#include <limits>

namespace glyphora {
namespace {

// A fixed set that does not depend on the locale and takes any char value, negative ones too.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Calls `visit` with each non-empty piece of a value split at ",".
template <typename Visit> void forEachPiece(std::string_view value, Visit visit) {
    std::size_t start = 0;
    // A start equal to the size is still let in and finds an empty piece, which is skipped; the
    // step past it ends the loop. "3,,5" so gives "3" and "5", and an empty value gives nothing.
    while (start <= value.size()) {
        const std::size_t comma = value.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? value.size() : comma;
        if (end > start) {
            visit(value.substr(start, end - start));
        }
        start = end + 1;
    }
}

// A piece of the user-defined favourites: its place, ":" and its encoded name. A piece that
// is not of that form, or names a language already listed, adds nothing.
void addUserFavorite(std::string_view piece, SettingsFileContent& content) {
    // Once the limit is reached, further pieces are dropped: the ones listed first win.
    if (content.userFavorites.size() >= static_cast<std::size_t>(MAX_USER_LANGUAGES)) {
        return;
    }
    // Only the first ":" separates, since encoding leaves that character alone in names: "2:a:b"
    // is the name "a:b" at place 2.
    const std::size_t colon = piece.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    const std::optional<std::int32_t> position = readDecimal(piece.substr(0, colon));
    std::optional<std::u16string> name = decodeNameText(piece.substr(colon + 1));
    if (!position || *position < 0 || !name || name->empty()) {
        return;
    }
    // The first listing of a name keeps its place; a later one is ignored even if its place
    // differs.
    for (const UserFavorite& listed : content.userFavorites) {
        if (listed.name == *name) {
            return;
        }
    }
    content.userFavorites.push_back(UserFavorite{*position, std::move(*name)});
}

// Both kinds of favourite take places 0, 1, 2, ... newest first: the user-defined ones where
// the file puts them, the built-in ones in their listed order in the places left between.
class FavoritePlaces {
  public:
    // Sorts its own copy of the user-defined favourites by place, those with equal places staying
    // in file order. userPlaces_ runs parallel to the sorted users_, so both must be read with the
    // same index, and not with an index into the file's list.
    explicit FavoritePlaces(const SettingsFileContent& content) : users_(content.userFavorites) {
        std::stable_sort(
            users_.begin(), users_.end(),
            [](const UserFavorite& a, const UserFavorite& b) { return a.position < b.position; });
        std::int64_t builtInsBefore = 0;
        for (std::size_t i = 0; i < users_.size(); ++i) {
            const auto index = static_cast<std::int64_t>(i);
            // A wanted place minus the users before it is the number of built-ins that go ahead.
            // It is capped at those there are, so a place too far down leaves no gap, and never
            // falls, so two users cannot share a place. With five built-ins, places 1 and 3 stay 1
            // and 3, while 4 and 4 become 4 and 5; with two built-ins, a single 9 becomes 2.
            builtInsBefore = std::max(builtInsBefore,
                                      std::min(content.matchedIdCount, users_[i].position - index));
            userPlaces_.push_back(index + builtInsBefore);
        }
    }

    // The place of the built-in listing with this rank among the listed ids.
    std::int64_t builtInPlace(std::int64_t rank) const {
        // Each user placed at or before the spot reached so far pushes the built-in one further
        // down. With users at 1 and 3, ranks 0, 1 and 2 land on 0, 2 and 4, just the places
        // userPlaces_ leaves free. This relies on users_ being sorted, as the count stops at the
        // first user further down.
        std::size_t before = 0;
        while (before < users_.size() &&
               users_[before].position <= rank + static_cast<std::int64_t>(before)) {
            ++before;
        }
        return rank + static_cast<std::int64_t>(before);
    }

    const std::vector<UserFavorite>& users() const { return users_; }
    std::int64_t userPlace(std::size_t i) const { return userPlaces_[i]; }

  private:
    std::vector<UserFavorite> users_;
    std::vector<std::int64_t> userPlaces_;
};

// A higher order means a newer favourite, so callers turn a place, which counts from the newest,
// round before passing it.
void pin(LanguageEntry& entry, std::int64_t at) {
    entry.isFavorite = true;
    entry.pinOrder = at;
}

// Favourites newest first, as the list shows them.
std::vector<const LanguageEntry*> favoritesNewestFirst(const LanguageCatalogue& catalogue) {
    // The pointers lead into the catalogue itself, so the result is to be used up before entries
    // are added or removed.
    std::vector<const LanguageEntry*> favorites;
    for (const LanguageEntry& entry : catalogue) {
        if (entry.isFavorite) {
            favorites.push_back(&entry);
        }
    }
    std::stable_sort(
        favorites.begin(), favorites.end(), [](const LanguageEntry* a, const LanguageEntry* b) {
            // Equal orders fall back to the name, so the text written does not depend on where the
            // entries stand in the catalogue.
            return a->pinOrder != b->pinOrder ? a->pinOrder > b->pinOrder : a->name < b->name;
        });
    return favorites;
}

// Any other text counts as off, "TRUE" and "1 " included; the setting then still counts as given
// and overrides the current one.
bool isTrue(std::string_view value) {
    return value == "1" || value == "true";
}

void applyLine(std::string_view line, SettingsFileContent& content) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    // A key with nothing after "=" counts as absent: an empty "FavoriteIDs=" does not set
    // listsFavoriteIds and so clears no favourites by itself.
    if (value.empty()) {
        return;
    }
    if (key == "MaxFavorites") {
        if (const auto n = readDecimal(value)) {
            // A number out of range is pulled to the nearer bound instead of being dropped; text
            // that is no number leaves the setting alone.
            content.maxFavorites = *n < MIN_FAVORITES   ? MIN_FAVORITES
                                   : *n > MAX_FAVORITES ? MAX_FAVORITES
                                                        : *n;
        }
    } else if (key == "AutoShowOnNewTab") {
        content.autoShowOnNewTab = isTrue(value);
    } else if (key == APPLY_SUGGESTION_KEY) {
        content.applySuggestionToNewTabs = isTrue(value);
    } else if (key == SOURCE_LANGUAGE_KEY) {
        content.newTabsTakeSourceLanguage = isTrue(value);
    } else if (key == "FavoriteIDs") {
        forEachPiece(value, [&content](std::string_view piece) {
            if (const auto id = readDecimal(piece)) {
                // Set even for an id outside the range below, so a list of such ids alone still
                // replaces the current favourites.
                content.listsFavoriteIds = true;
                if (*id >= 0 && *id < BUILT_IN_ID_LIMIT) {
                    // The rank is the id's position among the accepted listings. An id listed
                    // twice keeps the later rank; the earlier one is left unused, which does not
                    // disturb the order of the rest.
                    content.favoriteRank[static_cast<std::size_t>(*id)] = content.matchedIdCount++;
                }
            }
        });
    } else if (key == USER_FAVORITES_KEY) {
        forEachPiece(value,
                     [&content](std::string_view piece) { addUserFavorite(piece, content); });
    }
}

} // namespace

// Skips leading white space, takes one sign and reads digits up to the first other character, so "
// -12x" is -12. Without a digit there is no number, and one too large for 32 bits becomes the
// nearest limit.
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
        // Growth stops after the first step past the limit, so the magnitude stays below 11
        // digits' worth of 64-bit range, yet the remaining digits are still passed over.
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
    // Rank 0 is the first listed id, so "not listed" needs a negative value.
    content.favoriteRank.fill(-1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(start, end - start);
        // Only a "\r" in front of a newline belongs to the line end; one that closes a text
        // without a final newline stays in the value.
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
    if (content.applySuggestionToNewTabs) {
        settings.applySuggestionToNewTabs = *content.applySuggestionToNewTabs;
    }
    if (content.newTabsTakeSourceLanguage) {
        settings.newTabsTakeSourceLanguage = *content.newTabsTakeSourceLanguage;
    }
    // A text that lists no favourites leaves the catalogue, its pins and the display order
    // untouched.
    if (!content.listsFavoriteIds && content.userFavorites.empty()) {
        return;
    }
    // What an earlier file left waiting is replaced by what this one says.
    std::erase_if(catalogue, [](const LanguageEntry& e) { return e.awaitingHost; });
    // All pins go first, so that a favourite the file does not list does not survive beside the
    // new orders.
    for (LanguageEntry& entry : catalogue) {
        unpin(entry);
    }
    const FavoritePlaces places(content);
    // Every place is below this, so each favourite gets an order of 1 or more, the file's
    // first the highest; pins made later count on from the highest.
    const std::int64_t placeCount =
        content.matchedIdCount + static_cast<std::int64_t>(places.users().size());
    // Going by id rather than by rank is fine, as the order comes from the rank and not from the
    // sequence of pinning.
    for (std::int32_t id = 0; id < BUILT_IN_ID_LIMIT; ++id) {
        const std::int64_t rank = content.favoriteRank[static_cast<std::size_t>(id)];
        if (rank < 0) {
            continue;
        }
        // An id the catalogue lacks gets a nameless entry that holds its pin and is marked as
        // waiting for the host.
        const std::int32_t index = findBuiltInEntry(catalogue, id);
        LanguageEntry& entry = index != -1 ? catalogue[static_cast<std::size_t>(index)]
                                           : catalogue.emplace_back(LanguageEntry{u"", id});
        entry.awaitingHost = index == -1;
        // Turns places round into orders. With ids 7 and 9 and a user-defined favourite at place
        // 1, placeCount is 3: 7 gets order 3, the user-defined one 2 and 9 gets 1.
        pin(entry, placeCount - places.builtInPlace(rank));
    }
    for (std::size_t i = 0; i < places.users().size(); ++i) {
        const std::u16string& name = places.users()[i].name;
        const std::int32_t index = findUserLanguageEntry(catalogue, name);
        LanguageEntry& entry = index != -1 ? catalogue[static_cast<std::size_t>(index)]
                                           : appendUserLanguage(catalogue, name);
        entry.awaitingHost = index == -1;
        pin(entry, placeCount - places.userPlace(i));
    }
    // Has to come after the last pin, since entries and favourites have both changed by now.
    rebuildDisplayOrder(catalogue, order);
}

std::string formatSettingsText(const PluginSettings& settings, const LanguageCatalogue& catalogue) {
    std::string text = "MaxFavorites=" + std::to_string(settings.maxFavorites) + "\r\n";
    text += settings.autoShowOnNewTab ? "AutoShowOnNewTab=1\r\n" : "AutoShowOnNewTab=0\r\n";
    const std::vector<const LanguageEntry*> favorites = favoritesNewestFirst(catalogue);
    std::string ids;
    std::string users;
    // The place counts both kinds together, though they go to separate lines. Built-in id 2, then
    // the user-defined "My", then id 5 give "2,5" and "1:My", from which FavoritePlaces restores
    // the same order.
    for (std::size_t place = 0; place < favorites.size(); ++place) {
        const LanguageEntry& entry = *favorites[place];
        std::string& line = entry.kind == LanguageKind::BuiltIn ? ids : users;
        if (!line.empty()) {
            line += ',';
        }
        if (entry.kind == LanguageKind::BuiltIn) {
            line += std::to_string(entry.langId);
        } else {
            // Encoding turns a "," in the name into %XX, so that forEachPiece does not split the
            // name on reading.
            line += std::to_string(place) + ':' + encodeNameText(entry.name);
        }
    }
    // Written even when there are no ids, unlike the line of user-defined favourites, which
    // appears only when there are some.
    text += "FavoriteIDs=" + ids + "\r\n";
    if (!users.empty()) {
        text += std::string(USER_FAVORITES_KEY) + '=' + users + "\r\n";
    }
    // Off is what a file without the line means: the file stays the earlier version's.
    if (settings.applySuggestionToNewTabs) {
        text += std::string(APPLY_SUGGESTION_KEY) + "=1\r\n";
    }
    if (settings.newTabsTakeSourceLanguage) {
        text += std::string(SOURCE_LANGUAGE_KEY) + "=1\r\n";
    }
    return text;
}

} // namespace glyphora
