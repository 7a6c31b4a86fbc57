// @file Model-based test of the favourites, over the catalogue of a host like 8.9.7 with
// user-defined languages: random pins and unpins of both kinds (toggleFavorite), changes of the
// maximum (1..10, trimFavorites when lowered, as the settings dialog does), plain trims,
// settings files listing ids and user-defined names in any interleaving (more than the maximum,
// duplicate ids, ids the host lacks, garbage), restarts through the saved settings text (read
// over the fixed table first, then the host asked). After every step the model is compared
// with a small reference written here: its own set of favourites with pin orders, its own
// eviction rule and its own expected order. Pins and
// unpins go through the selection list's toggle, as the dialog's Favorite box makes them: the rows
// it edits in place must equal, row for row, the rows a full rebuild gives.
//
// The test command runs DEFAULT_SEED for DEFAULT_STEPS steps. Any other run, by hand:
//   GLYPHORA_MODEL_SEED=12345 GLYPHORA_MODEL_STEPS=2000000 build/native/favorites_model_test
// A failure prints the seed, the step and the operations that led to it.
#include "core/catalogue.h"
#include "core/host_catalogue.h"
#include "core/name_text.h"
#include "core/selection_list.h"
#include "core/settings.h"
#include "fakes/shown_rows.h"

#include "fakes/fake_language_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace glyphora {
namespace {

constexpr std::uint64_t DEFAULT_SEED = 20261221;
constexpr std::uint64_t DEFAULT_STEPS = 20000;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

// The host: 8.9.7's built-in languages and user-defined ones whose names need the settings
// line's escapes.
const std::vector<std::u16string> USER_LANGUAGES = {
    u"Markdown (preinstalled)", u"a,b", u"=x", u" lead", u"100%", u"\u00E9t\u00E9"};

LanguageCatalogue hostCatalogue() {
    testing::FakeLanguageHost host = testing::FakeLanguageHost::release897(USER_LANGUAGES);
    return catalogueFromHost(host);
}

// The reference: which rows of the host's catalogue are pinned and when, and the maximum.
struct Reference {
    std::map<std::int32_t, std::int64_t> pins; // row -> pin order, higher for a later pin
    std::int32_t maxFavorites = 5;

    // Eviction: the lowest order; of equal ones, the highest row.
    std::optional<std::int32_t> oldest() const {
        std::vector<std::tuple<std::int64_t, std::int32_t>> candidates; // (order, -id)
        for (const auto& [id, at] : pins) {
            candidates.emplace_back(at, -id);
        }
        if (candidates.empty()) {
            return std::nullopt;
        }
        return -std::get<1>(*std::min_element(candidates.begin(), candidates.end()));
    }

    // A pin takes one more than the highest order, counted before any eviction.
    void toggle(std::int32_t id) {
        if (pins.erase(id) == 1) {
            return;
        }
        std::int64_t next = 1;
        for (const auto& [row, at] : pins) {
            next = std::max(next, at + 1);
        }
        if (static_cast<std::int32_t>(pins.size()) >= maxFavorites) {
            pins.erase(*oldest());
        }
        pins[id] = next;
    }

    void trim() {
        while (static_cast<std::int32_t>(pins.size()) > maxFavorites) {
            pins.erase(*oldest());
        }
    }

    // Reading a file that lists `listings` newest first and then asking the host: all cleared
    // when it lists anything, the listings counting down from their number, a later listing of
    // the same language deciding; the ones this host has stay.
    void load(const std::vector<std::optional<std::int32_t>>& listings, bool listsANumber) {
        if (!listsANumber) {
            return;
        }
        pins.clear();
        auto h = static_cast<std::int64_t>(listings.size());
        for (const std::optional<std::int32_t>& row : listings) {
            if (row) {
                pins[*row] = h;
            }
            --h;
        }
    }

    // Saving and reading again: the same order, counting down from the number of favourites.
    void restart(const std::vector<std::int32_t>& byName) {
        const std::vector<std::int32_t> order = expectedOrder(byName);
        const auto favourites = static_cast<std::ptrdiff_t>(pins.size());
        pins.clear();
        for (std::ptrdiff_t k = 0; k < favourites; ++k) {
            pins[order[static_cast<std::size_t>(k)]] = favourites - k;
        }
    }

    // Favourites by newest pin, equal orders by name; then the others by name. `byName` holds
    // every id in name order (see idsByName).
    std::vector<std::int32_t> expectedOrder(const std::vector<std::int32_t>& byName) const {
        std::vector<std::int32_t> favourites;
        std::vector<std::int32_t> others;
        for (const std::int32_t id : byName) {
            (pins.count(id) != 0 ? favourites : others).push_back(id);
        }
        // Stable, so that pins of one order keep their name order.
        std::stable_sort(favourites.begin(), favourites.end(),
                         [&](std::int32_t a, std::int32_t b) { return pins.at(a) > pins.at(b); });
        favourites.insert(favourites.end(), others.begin(), others.end());
        return favourites;
    }
};

// Every row, its names sorted by UTF-16 code units as unsigned numbers, a prefix first (computed
// once; the names themselves are checked by catalogue_test).
std::vector<std::int32_t> idsByName(const LanguageCatalogue& catalogue) {
    const auto before = [&](std::int32_t a, std::int32_t b) {
        const std::u16string& x = catalogue[static_cast<std::size_t>(a)].name;
        const std::u16string& y = catalogue[static_cast<std::size_t>(b)].name;
        for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
            if (x[k] != y[k]) {
                return static_cast<std::uint16_t>(x[k]) < static_cast<std::uint16_t>(y[k]);
            }
        }
        return x.size() < y.size();
    };
    std::vector<std::int32_t> ids(catalogue.size());
    for (std::size_t row = 0; row < catalogue.size(); ++row) {
        ids[row] = static_cast<std::int32_t>(row);
    }
    std::sort(ids.begin(), ids.end(), before);
    return ids;
}

// The list control of an open selection dialog: its rows as the toggle's edits leave them.
class ShownList final : public SelectionView {
  public:
    std::vector<ListRow> rows;
    std::int32_t selected = -1;
    std::size_t edits = 0; // of the last toggle
    std::string fault;

    void selectRow(std::int32_t row) override { selected = row; }
    void showFavorite(bool) override {}
    void editRows(const std::vector<RowEdit>& e) override {
        edits = e.size();
        const std::string f = testing::applyRowEdits(rows, e);
        if (fault.empty()) {
            fault = f;
        }
    }
};

// The model's state, driven only through its public operations.
struct System {
    PluginSettings settings;
    LanguageCatalogue catalogue;
    DisplayOrder order;
    SelectionState selection;
    ShownList list;
    std::int64_t toggledData = -1; // the row data of the language toggled by the last step, or -1

    void start(std::int32_t maxFavorites) {
        settings = PluginSettings{};
        settings.maxFavorites = maxFavorites;
        catalogue = hostCatalogue();
        rebuildDisplayOrder(catalogue, order);
    }

    // What opening the list does.
    void askHost() {
        adoptCatalogue(catalogue, hostCatalogue());
        rebuildDisplayOrder(catalogue, order);
    }

    // The dialog opened afresh over the model as it now is.
    void reopenList() {
        selection.list = buildRows(catalogue, order);
        list.rows = selection.list.rows;
    }

    // The language of catalogue row `index` picked in the list, then the Favorite box clicked.
    void toggleInList(std::int32_t index) {
        toggledData = catalogue[static_cast<std::size_t>(index)].langId;
        for (std::size_t row = 0; row < selection.list.rows.size(); ++row) {
            if (selection.list.rows[row].itemData == toggledData) {
                applySelectionChange(catalogue, selection, static_cast<std::int32_t>(row), list);
            }
        }
        applyFavoriteToggle(catalogue, order, settings.maxFavorites, selection, list);
    }
};

std::string describe(const System& s, const Reference& r) {
    std::ostringstream out;
    out << "model favourites (row@order):";
    for (std::size_t row = 0; row < s.catalogue.size(); ++row) {
        if (s.catalogue[row].isFavorite) {
            out << ' ' << row << '@' << s.catalogue[row].pinOrder;
        }
    }
    out << "\nreference favourites:";
    for (const auto& [id, at] : r.pins) {
        out << ' ' << id << '@' << at;
    }
    out << "\nmodel max " << s.settings.maxFavorites << ", reference max " << r.maxFavorites;
    return out.str();
}

// Empty when model and reference agree, else what differs first.
std::string compare(const System& s, const Reference& r, const std::vector<std::int32_t>& byName,
                    const LanguageCatalogue& host) {
    if (s.settings.maxFavorites != r.maxFavorites) {
        return "maxFavorites differs";
    }
    if (s.catalogue.size() != host.size()) {
        return "catalogue size is " + std::to_string(s.catalogue.size());
    }
    for (std::size_t row = 0; row < host.size(); ++row) {
        const LanguageEntry& e = s.catalogue[row];
        const auto pin = r.pins.find(static_cast<std::int32_t>(row));
        const bool favourite = pin != r.pins.end();
        if (e.langId != host[row].langId || e.name != host[row].name || e.kind != host[row].kind ||
            e.isFavorite != favourite || e.pinOrder != (favourite ? pin->second : 0)) {
            return "entry " + std::to_string(row) + " differs";
        }
    }
    if (countFavorites(s.catalogue) != static_cast<std::int32_t>(r.pins.size())) {
        return "countFavorites differs";
    }
    const std::optional<std::int32_t> oldest = r.oldest();
    if (findOldestFavorite(s.catalogue) != oldest.value_or(-1)) {
        return "findOldestFavorite gives " + std::to_string(findOldestFavorite(s.catalogue)) +
               ", expected " + std::to_string(oldest.value_or(-1));
    }
    const std::vector<std::int32_t> expected = r.expectedOrder(byName);
    if (std::vector<std::int32_t>(s.order.begin(), s.order.end()) != expected) {
        std::ostringstream out;
        out << "DisplayOrder differs\n  model:   ";
        for (const std::int32_t i : s.order) {
            out << i << ' ';
        }
        out << "\n  expected:";
        for (const std::int32_t i : expected) {
            out << ' ' << i;
        }
        return out.str();
    }
    return {};
}

// Empty when the list shown after a toggle is what a rebuild gives, with the toggled language
// selected.
std::string compareList(const System& s) {
    if (!s.list.fault.empty()) {
        return "the toggle's edits: " + s.list.fault;
    }
    if (s.list.rows != buildRows(s.catalogue, s.order).rows) {
        return "the rows edited in place differ from a rebuild";
    }
    if (s.list.selected < 0 || s.list.selected != s.selection.currentSelection ||
        s.list.rows.at(static_cast<std::size_t>(s.list.selected)).itemData != s.toggledData) {
        return "the toggled language is not selected";
    }
    // The toggled language and an evicted one each leave a row and take another, and the
    // separator may come or go: nothing else moves.
    if (s.list.edits > 5) {
        return "a toggle edited " + std::to_string(s.list.edits) + " rows";
    }
    return {};
}

class Driver {
  public:
    Driver(std::uint64_t seed, std::vector<std::int32_t> byName, LanguageCatalogue host)
        : rng_(seed), byName_(std::move(byName)), host_(std::move(host)) {}

    std::uint64_t below(std::uint64_t n) { return rng_() % n; }
    bool chance(std::uint64_t percent) { return below(100) < percent; }

    // Mostly a small pool of languages, so that unpins, repins and evictions are frequent.
    std::int32_t pickId() {
        if (chance(75)) {
            return pool_[below(pool_.size())];
        }
        return static_cast<std::int32_t>(below(host_.size()));
    }

    void restart(System& s, Reference& r) {
        pool_.clear();
        const std::size_t poolSize = 3 + below(14);
        while (pool_.size() < poolSize) {
            pool_.push_back(static_cast<std::int32_t>(below(host_.size())));
        }
        r = Reference{};
        r.maxFavorites = static_cast<std::int32_t>(1 + below(10));
        s.start(r.maxFavorites);
    }

    // One random step; returns what it did.
    std::string step(System& s, Reference& r) {
        const std::uint64_t roll = below(1000);
        std::ostringstream what;
        if (roll < 740) {
            const std::int32_t id = pickId();
            what << "toggle " << id;
            s.toggleInList(id);
            r.toggle(id);
        } else if (roll < 840) {
            // Settings dialog Apply: store the new maximum, trim only when it was lowered.
            const auto newMax = static_cast<std::int32_t>(1 + below(10));
            what << "maximum " << s.settings.maxFavorites << " -> " << newMax;
            const bool lowered = newMax < s.settings.maxFavorites;
            s.settings.maxFavorites = newMax;
            r.maxFavorites = newMax;
            if (lowered) {
                trimFavorites(s.catalogue, s.order, s.settings.maxFavorites);
                r.trim();
            }
        } else if (roll < 880) {
            what << "trim to " << s.settings.maxFavorites;
            trimFavorites(s.catalogue, s.order, s.settings.maxFavorites);
            r.trim();
        } else if (roll < 930) {
            // A settings file read over the live state, then the host asked: languages of both
            // kinds in any interleaving, ids the host lacks, duplicate ids, garbage.
            const Listing listing = randomListing();
            what << "read \"" << listing.text << "\"";
            applySettingsContent(parseSettingsText(listing.text), s.settings, s.catalogue, s.order);
            s.askHost();
            r.load(listing.rows, listing.listsANumber);
        } else if (roll < 960) {
            // Save, unload, load: a fresh catalogue reads the saved text.
            const std::string text = formatSettingsText(s.settings, s.catalogue);
            what << "save and restart";
            // At start-up the fixed table holds the settings; the dialog then asks the host.
            s.settings = PluginSettings{};
            buildCatalogue(s.catalogue);
            applySettingsContent(parseSettingsText(text), s.settings, s.catalogue, s.order);
            s.askHost();
            r.restart(byName_);
        } else if (roll < 970) {
            what << "fresh start";
            restart(s, r);
        } else {
            what << "rebuild order";
            rebuildDisplayOrder(s.catalogue, s.order);
        }
        return what.str();
    }

  private:
    struct Listing {
        std::string text;
        std::vector<std::optional<std::int32_t>> rows; // newest first; nothing: the host lacks it
        bool listsANumber = false; // any piece read as an id, or a user-defined language
    };

    // Listings newest first; each user-defined one written with its place among them.
    Listing randomListing() {
        Listing listing;
        std::string ids;
        std::string users;
        std::vector<bool> userListed(host_.size(), false);
        const std::uint64_t count = below(16);
        for (std::uint64_t k = 0; k < count; ++k) {
            if (chance(10)) {
                // Garbage takes no place: no number, or an id no host is asked for.
                static constexpr const char* garbage[] = {"x", "-1", "256", "99999", " ", "+"};
                const std::size_t pick = below(std::size(garbage));
                ids += (ids.empty() ? "" : ",") + std::string(garbage[pick]);
                listing.listsANumber = listing.listsANumber || (pick >= 1 && pick <= 3);
                continue;
            }
            if (chance(10)) {
                const auto id = static_cast<std::int32_t>(96 + below(160)); // not this host's
                ids += (ids.empty() ? "" : ",") + std::to_string(id);
                listing.rows.emplace_back(std::nullopt);
                continue;
            }
            const std::int32_t row = pickId();
            const LanguageEntry& entry = host_[static_cast<std::size_t>(row)];
            if (entry.kind == LanguageKind::UserDefined) {
                if (userListed[static_cast<std::size_t>(row)]) {
                    continue; // each name once
                }
                userListed[static_cast<std::size_t>(row)] = true;
                users += (users.empty() ? "" : ",") + std::to_string(listing.rows.size()) + ':' +
                         encodeNameText(entry.name);
            } else {
                ids += (ids.empty() ? "" : ",") + std::to_string(entry.langId);
            }
            listing.rows.emplace_back(row);
        }
        listing.listsANumber = listing.listsANumber || !listing.rows.empty();
        listing.text = "FavoriteIDs=" + ids + "\r\n";
        if (!users.empty()) {
            listing.text += "FavoriteUserLanguages=" + users + "\r\n";
        }
        return listing;
    }

    std::mt19937_64 rng_;
    std::vector<std::int32_t> byName_;
    LanguageCatalogue host_;
    std::vector<std::int32_t> pool_;
};

TEST(FavoritesModelTest, RandomOperationsMatchTheReference) {
    const std::uint64_t seed = fromEnvironment("GLYPHORA_MODEL_SEED", DEFAULT_SEED);
    const std::uint64_t steps = fromEnvironment("GLYPHORA_MODEL_STEPS", DEFAULT_STEPS);
    System system;
    system.start(5);
    const LanguageCatalogue host = hostCatalogue();
    const std::vector<std::int32_t> byName = idsByName(host);
    Driver driver(seed, byName, host);
    Reference reference;
    driver.restart(system, reference);
    system.reopenList();
    std::deque<std::string> recent;
    for (std::uint64_t n = 1; n <= steps; ++n) {
        system.toggledData = -1;
        recent.push_back(driver.step(system, reference));
        if (system.toggledData == -1) {
            system.reopenList();
        }
        if (recent.size() > 25) {
            recent.pop_front();
        }
        std::string difference = compare(system, reference, byName, host);
        if (difference.empty() && system.toggledData != -1) {
            difference = compareList(system);
        }
        if (!difference.empty()) {
            std::ostringstream trail;
            for (const std::string& op : recent) {
                trail << "  " << op << '\n';
            }
            FAIL() << "GLYPHORA_MODEL_SEED=" << seed << ": after step " << n << ": " << difference
                   << '\n'
                   << describe(system, reference) << "\nlast operations, oldest first:\n"
                   << trail.str();
        }
    }
    std::cout << "seed " << seed << ", " << steps << " steps\n";
}

} // namespace
} // namespace glyphora
