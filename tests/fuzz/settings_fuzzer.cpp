// @file libFuzzer target for the settings reader: any bytes as the content of Glyphora.ini.
//
// Each input is read with parseSettingsText + applySettingsContent over a freshly built
// catalogue whose starting state (settings, a few pinned entries, some of them of one pin order)
// is derived from a hash of the input, so the corpus stays plain .ini text.
// After every input it checks, and traps on a violation:
// - the result equals a reference reader written here straight from the file format's rules
//   (a literal list of ids, strtoll for numbers, an order counting down by one per id a host
//   may have, from the number of them, so the first listed is the newest);
//   with user-defined favourites listed too, the ids' order among themselves;
// - maxFavorites is in 1..10 and every entry that is not a favourite has pinOrder 0;
// - DisplayOrder holds every index once, favourites first, in the model's order (checked
//   pairwise with its own comparison, not with rebuildDisplayOrder);
// - formatSettingsText, read again over a fresh catalogue, gives the same settings and the same
//   favourites of both kinds in the same order, newest first, and formats to the same bytes;
// - trimFavorites and one toggleFavorite afterwards keep all of the above, trimming leaves no
//   more favourites than the maximum, and a pin goes to the top.
//
// Built by scripts/fuzz.sh (clang, -fsanitize=fuzzer,address,undefined); see
// docs/building-and-testing.md.
#include "core/catalogue.h"
#include "core/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace glyphora;

[[noreturn]] void fail(const char* what, int line) {
    std::fprintf(stderr, "settings_fuzzer: check failed at line %d: %s\n", line, what);
    std::fflush(stderr);
    __builtin_trap();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fail(#condition, __LINE__);                                                            \
        }                                                                                          \
    } while (false)

// splitmix64 over a FNV-1a hash of the input: the starting state.
struct StateSource {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::int64_t below(std::int64_t n) {
        return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(n));
    }
};

std::uint64_t hashBytes(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 0x100000001B3ull;
    }
    return h;
}

// Name order: UTF-16 code units as unsigned numbers, a prefix first.
bool nameBefore(const std::u16string& a, const std::u16string& b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto ua = static_cast<std::uint16_t>(a[k]);
        const auto ub = static_cast<std::uint16_t>(b[k]);
        if (ua != ub) {
            return ua < ub;
        }
    }
    return a.size() < b.size();
}

void checkModel(const PluginSettings& settings, const LanguageCatalogue& catalogue,
                const DisplayOrder& order) {
    FUZZ_CHECK(settings.maxFavorites >= 1 && settings.maxFavorites <= 10);
    FUZZ_CHECK(catalogue.size() >= static_cast<std::size_t>(FIXED_LANGUAGE_COUNT));
    std::size_t favourites = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // The fixed table, then favourites the file names that it lacks, awaiting a host.
        if (i < static_cast<std::size_t>(FIXED_LANGUAGE_COUNT)) {
            FUZZ_CHECK(catalogue[i].langId == static_cast<std::int32_t>(i));
            FUZZ_CHECK(!catalogue[i].awaitingHost);
        } else {
            FUZZ_CHECK(catalogue[i].awaitingHost);
        }
        FUZZ_CHECK(catalogue[i].isFavorite || catalogue[i].pinOrder == 0);
        favourites += catalogue[i].isFavorite ? 1 : 0;
    }
    FUZZ_CHECK(countFavorites(catalogue) == static_cast<std::int32_t>(favourites));

    FUZZ_CHECK(order.size() == catalogue.size());
    std::vector<int> seen(catalogue.size(), 0);
    for (const std::int32_t index : order) {
        FUZZ_CHECK(index >= 0 && static_cast<std::size_t>(index) < catalogue.size());
        FUZZ_CHECK(++seen[static_cast<std::size_t>(index)] == 1);
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        const LanguageEntry& row = catalogue[static_cast<std::size_t>(order[k])];
        FUZZ_CHECK(row.isFavorite == (k < favourites));
        if (k == 0 || k == favourites) {
            continue; // first of its group
        }
        const LanguageEntry& above = catalogue[static_cast<std::size_t>(order[k - 1])];
        if (row.isFavorite) {
            FUZZ_CHECK(above.pinOrder > row.pinOrder ||
                       (above.pinOrder == row.pinOrder && nameBefore(above.name, row.name)));
        } else {
            FUZZ_CHECK(nameBefore(above.name, row.name));
        }
    }
}

// Reading a number: base-10 strtol. Out of the 32-bit range saturates, as the model
// chose; no digit gives nothing (also the model's choice).
std::optional<std::int32_t> referenceNumber(std::string_view text) {
    const std::string copy(text); // an embedded NUL stops the number like any other non-digit
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(copy.c_str(), &end, 10);
    if (end == copy.c_str()) {
        return std::nullopt;
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// The loader's steps, one id at a time, over a copy of the starting state.
// `listsUserFavourites`: the text also names user-defined favourites, which apply the same way.
void referenceLoad(std::string_view text, PluginSettings& settings, LanguageCatalogue& catalogue,
                   bool listsUserFavourites) {
    std::vector<std::int32_t> ids;
    while (!text.empty()) {
        std::string_view line = text;
        const std::size_t lf = text.find('\n');
        if (lf != std::string_view::npos) {
            line = text.substr(0, lf);
            text.remove_prefix(lf + 1);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
        } else {
            text = {};
        }
        const std::size_t equals = line.find('=');
        if (line.empty() || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (value.empty()) {
            continue;
        }
        if (key == "MaxFavorites") {
            if (const auto n = referenceNumber(value)) {
                settings.maxFavorites = *n < 1 ? 1 : *n > 10 ? 10 : *n;
            }
        } else if (key == "AutoShowOnNewTab") {
            settings.autoShowOnNewTab = value == "1" || value == "true";
        } else if (key == "FavoriteIDs") {
            std::string_view rest = value;
            for (;;) {
                const std::size_t comma = rest.find(',');
                const std::string_view piece = rest.substr(0, comma);
                if (!piece.empty()) {
                    if (const auto id = referenceNumber(piece)) {
                        ids.push_back(*id);
                    }
                }
                if (comma == std::string_view::npos) {
                    break;
                }
                rest.remove_prefix(comma + 1);
            }
        }
    }
    if (ids.empty() && !listsUserFavourites) {
        return;
    }
    for (LanguageEntry& entry : catalogue) {
        entry.isFavorite = false;
        entry.pinOrder = 0;
    }
    // Every id a host may have takes a place, whether or not this table has it.
    std::int64_t h = std::count_if(
        ids.begin(), ids.end(), [](std::int32_t id) { return id >= 0 && id < BUILT_IN_ID_LIMIT; });
    for (const std::int32_t id : ids) {
        if (id < 0 || id >= BUILT_IN_ID_LIMIT) {
            continue;
        }
        if (id < FIXED_LANGUAGE_COUNT) {
            catalogue[static_cast<std::size_t>(id)].isFavorite = true;
            catalogue[static_cast<std::size_t>(id)].pinOrder = h;
        }
        --h;
    }
}

// Favourites newest first, pins of one order by name: the order the file keeps.
std::vector<std::pair<LanguageKind, std::u16string>>
newestFirst(const LanguageCatalogue& catalogue) {
    std::vector<const LanguageEntry*> favourites;
    for (const LanguageEntry& entry : catalogue) {
        if (entry.isFavorite) {
            favourites.push_back(&entry);
        }
    }
    std::stable_sort(favourites.begin(), favourites.end(),
                     [](const LanguageEntry* a, const LanguageEntry* b) {
                         return a->pinOrder != b->pinOrder ? a->pinOrder > b->pinOrder
                                                           : nameBefore(a->name, b->name);
                     });
    std::vector<std::pair<LanguageKind, std::u16string>> keys;
    for (const LanguageEntry* entry : favourites) {
        keys.emplace_back(entry->kind, entry->kind == LanguageKind::BuiltIn
                                           ? std::u16string(1, static_cast<char16_t>(entry->langId))
                                           : entry->name);
    }
    return keys;
}

struct Model {
    PluginSettings settings;
    LanguageCatalogue catalogue;
    DisplayOrder order;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StateSource source{hashBytes(data, size)};

    // Starting state: settings and up to 12 pins, some of one order (as only a catalogue made by
    // hand has them), and there may be more of them than the maximum.
    Model model;
    buildCatalogue(model.catalogue);
    model.settings.maxFavorites = static_cast<std::int32_t>(1 + source.below(10));
    model.settings.autoShowOnNewTab = source.below(2) == 1;
    for (std::int64_t pins = source.below(13); pins > 0; --pins) {
        LanguageEntry& entry = model.catalogue[static_cast<std::size_t>(source.below(96))];
        entry.isFavorite = true;
        entry.pinOrder = static_cast<std::int64_t>(1 + source.below(7));
    }
    rebuildDisplayOrder(model.catalogue, model.order);
    checkModel(model.settings, model.catalogue, model.order);

    // User-defined favourites take places among the ids, so with any of them the ids keep
    // only their order among themselves; without, their exact pin orders.
    const bool listsUserFavourites = !parseSettingsText(text).userFavorites.empty();
    Model reference = model;
    referenceLoad(text, reference.settings, reference.catalogue, listsUserFavourites);

    applySettingsContent(parseSettingsText(text), model.settings, model.catalogue, model.order);
    checkModel(model.settings, model.catalogue, model.order);
    FUZZ_CHECK(model.settings.maxFavorites == reference.settings.maxFavorites);
    FUZZ_CHECK(model.settings.autoShowOnNewTab == reference.settings.autoShowOnNewTab);
    for (std::size_t i = 0; i < static_cast<std::size_t>(FIXED_LANGUAGE_COUNT); ++i) {
        FUZZ_CHECK(model.catalogue[i].isFavorite == reference.catalogue[i].isFavorite);
        if (!listsUserFavourites) {
            FUZZ_CHECK(model.catalogue[i].pinOrder == reference.catalogue[i].pinOrder);
        }
        for (std::size_t j = 0; listsUserFavourites && j < i; ++j) {
            if (model.catalogue[i].isFavorite && model.catalogue[j].isFavorite) {
                FUZZ_CHECK((model.catalogue[i].pinOrder < model.catalogue[j].pinOrder) ==
                           (reference.catalogue[i].pinOrder < reference.catalogue[j].pinOrder));
            }
        }
    }

    // Save and read again over a fresh catalogue with the values at module load.
    const std::string saved = formatSettingsText(model.settings, model.catalogue);
    Model reread;
    buildCatalogue(reread.catalogue);
    rebuildDisplayOrder(reread.catalogue, reread.order);
    applySettingsContent(parseSettingsText(saved), reread.settings, reread.catalogue, reread.order);
    checkModel(reread.settings, reread.catalogue, reread.order);
    FUZZ_CHECK(reread.settings.maxFavorites == model.settings.maxFavorites);
    FUZZ_CHECK(reread.settings.autoShowOnNewTab == model.settings.autoShowOnNewTab);
    FUZZ_CHECK(countFavorites(reread.catalogue) == countFavorites(model.catalogue));
    // Both kinds come back in the order they were saved in, newest first.
    FUZZ_CHECK(newestFirst(reread.catalogue) == newestFirst(model.catalogue));
    FUZZ_CHECK(formatSettingsText(reread.settings, reread.catalogue) == saved);

    // What the settings dialog and the selection dialog may do next.
    trimFavorites(model.catalogue, model.order, model.settings.maxFavorites);
    checkModel(model.settings, model.catalogue, model.order);
    FUZZ_CHECK(countFavorites(model.catalogue) <= model.settings.maxFavorites);
    const auto toggled = static_cast<std::int32_t>(source.below(96));
    toggleFavorite(model.catalogue, model.order, toggled, model.settings.maxFavorites);
    checkModel(model.settings, model.catalogue, model.order);
    FUZZ_CHECK(countFavorites(model.catalogue) <= model.settings.maxFavorites);
    if (model.catalogue[static_cast<std::size_t>(toggled)].isFavorite) {
        FUZZ_CHECK(model.order.front() == toggled);
    }
    return 0;
}
