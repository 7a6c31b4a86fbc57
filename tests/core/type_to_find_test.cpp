// @file Type-to-find over the real catalogue's rows: key sequences with their timings against the
// row left selected after each key.
#include "core/type_to_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

// The longest gap in milliseconds between two keys that still counts as one search; it is handed
// to typeToFind with each key. The cases test both sides of it: "y" 1000 ms after "p" still gives
// Python, while at 1001 ms it starts afresh and gives YAML.
constexpr std::uint32_t INTERVAL = 1000;

// One key press. The default gap is well inside INTERVAL, so {u'p'} in a case means a key typed
// straight on, and only keys that test a pause state their gap.
struct Key {
    char16_t unit;
    std::uint32_t afterMs = 100; // since the key before
};

// One typing session and what it should select. The fields are filled by position, so a case that
// sets userLanguages has to write out firstKeyTime before it, even when it wants the default.
struct Case {
    const char* what;
    // Looked up by name in the catalogue, so these are written without the star that their rows
    // show.
    std::vector<std::u16string_view> favourites; // pinned in this order, the last newest
    std::vector<Key> keys;
    // One entry for each key, including the keys that find nothing and so repeat the row before. A
    // pinned language is written with STAR in front.
    std::vector<std::u16string> selectedAfterEach; // row texts
    // The clock reading at the first key. A value near the top of the 32-bit range makes the clock
    // wrap during the case: 0xFFFFFF00 + 0x150 becomes 0x50, and the unsigned difference is still
    // 0x150, or 336 ms.
    std::uint32_t firstKeyTime = 50'000;
    std::vector<std::u16string> userLanguages = {};
};

// Turns each UTF-16 unit into a key with the default gap, so the whole text is typed as one
// search.
std::vector<Key> quickly(std::u16string_view typed) {
    std::vector<Key> keys;
    for (const char16_t unit : typed) {
        keys.push_back({unit});
    }
    return keys;
}

// What a favourite's row text begins with. It is a std::u16string rather than a literal so that
// the cases can join it to a name with +.
const std::u16string STAR = u"\u2605 ";

// Each case gets its own catalogue, order and search state, then its keys are played one by one,
// with the selection after one key passed in with the next. The expected rows depend on the real
// catalogue and its order, for example PHP before Pascal and Perl, so a language added or moved
// there can change them.
TEST(TypeToFindTest, KeySequencesSelectRows) {
    const Case cases[] = {
        {"letters typed together find the name they begin",
         {},
         quickly(u"py"),
         {u"PHP", u"Python"}},
        {"capitals find the same", {}, quickly(u"PY"), {u"PHP", u"Python"}},
        {"small letters find capitals and capitals small letters",
         {},
         quickly(u"jSoN5"),
         {u"JSP", u"JavaScript", u"json", u"json", u"json5"}},
        {"a pause longer than the interval starts a new search",
         {},
         {{u'p'}, {u'y', INTERVAL + 1}},
         {u"PHP", u"YAML"}},
        {"a key exactly one interval later still extends the search",
         {},
         {{u'p'}, {u'y', INTERVAL}},
         {u"PHP", u"Python"}},
        {"the interval is measured across the clock's wrap",
         {},
         {{u'p'}, {u'y', 0x150}},
         {u"PHP", u"Python"},
         0xFFFF'FF00},
        {"the same letter again steps to the next row beginning with it",
         {},
         quickly(u"ppp"),
         {u"PHP", u"Pascal", u"Perl"}},
        {"so does the same letter after a pause", {}, {{u'p'}, {u'p', 5000}}, {u"PHP", u"Pascal"}},
        {"typing that matches nothing leaves the selection",
         {},
         quickly(u"pyz"),
         {u"PHP", u"Python", u"Python"}},
        {"nothing matched from the start leaves the first row", {}, quickly(u"q"), {u"ASN.1"}},
        {"a search longer than any name matches nothing",
         {},
         quickly(u"pythonx"),
         {u"PHP", u"Python", u"Python", u"Python", u"Python", u"Python", u"Python"}},
        {"favourites are found without their star, and first",
         {u"Python", u"C++"},
         quickly(u"pyc"),
         {STAR + u"Python", STAR + u"Python", STAR + u"Python"}},
        {"a favourite comes before a plain name with the same start",
         {u"Python", u"C++"},
         {{u'c'}, {u'c', 2000}},
         {STAR + u"C++", u"C"}},
        {"stepping wraps round to the favourite on top",
         {u"Python"},
         quickly(u"ppppppppp"),
         {STAR + u"Python", u"PHP", u"Pascal", u"Perl", u"PostScript", u"PowerShell",
          u"Properties file", u"PureBasic", STAR + u"Python"}},
        // The names people type: an exact alias of two letters or more comes first.
        {"bash is the shell",
         {},
         quickly(u"bash"),
         {u"BaanC", u"BaanC", u"Visual Basic", u"Shell"}},
        {"js is JavaScript, not JSP; jso begins json",
         {},
         quickly(u"jso"),
         {u"JSP", u"JavaScript", u"json"}},
        {"ps is PostScript and ps1 PowerShell",
         {},
         quickly(u"ps1"),
         {u"PHP", u"PostScript", u"PowerShell"}},
        {"py is still Python", {}, quickly(u"py"), {u"PHP", u"Python"}},
        {"an alias of capitals", {}, quickly(u"YML"), {u"YAML", u"YAML", u"YAML"}},
        {"golang is Go, which its first two letters begin",
         {},
         quickly(u"golang"),
         {u"GDScript", u"Go", u"Go", u"Go", u"Go", u"Go"}},
        {"a letter that no alias or name goes on with leaves the alias's row",
         {},
         quickly(u"tsq"),
         {u"TCL", u"TypeScript", u"TypeScript"}},
        // Then a name that holds the letters, the most used first.
        {"script is JavaScript, and script again straight on TypeScript, then CoffeeScript",
         {},
         quickly(u"scriptscriptscript"),
         {u"S-Record", u"Scheme", u"JavaScript", u"JavaScript", u"JavaScript", u"JavaScript",
          u"JavaScript", u"JavaScript", u"JavaScript", u"JavaScript", u"JavaScript", u"TypeScript",
          u"TypeScript", u"TypeScript", u"TypeScript", u"TypeScript", u"TypeScript",
          u"CoffeeScript"}},
        {"so do the same letters after a pause",
         {},
         {{u's'},
          {u'c'},
          {u'r'},
          {u'i'},
          {u'p'},
          {u't'},
          {u's', 5000},
          {u'c'},
          {u'r'},
          {u'i'},
          {u'p'},
          {u't'}},
         {u"S-Record", u"Scheme", u"JavaScript", u"JavaScript", u"JavaScript", u"JavaScript",
          u"S-Record", u"Scheme", u"JavaScript", u"JavaScript", u"JavaScript", u"TypeScript"}},
        {"stepping goes round to the first it found",
         {},
         quickly(u"hexhexhex"),
         {u"HTML", u"Shell", u"Intel HEX", u"Intel HEX", u"Intel HEX", u"Tektronix extended HEX",
          u"Tektronix extended HEX", u"Tektronix extended HEX", u"Intel HEX"}},
        {"a favourite that holds the letters comes before the most used",
         {u"CoffeeScript"},
         quickly(u"script"),
         {u"S-Record", u"Scheme", STAR + u"CoffeeScript", STAR + u"CoffeeScript",
          STAR + u"CoffeeScript", STAR + u"CoffeeScript"}},
        {"an alias finds a favourite in its place on top",
         {u"Shell", u"Python"},
         quickly(u"sh"),
         {STAR + u"Shell", STAR + u"Shell"}},
        {"a single letter finds no name that only holds it", {}, quickly(u"q"), {u"ASN.1"}},
        // A user-defined language is found by its name, never by an alias.
        {"md finds no user-defined Markdown; its name's letters do",
         {},
         {{u'm'}, {u'd'}, {u'd', 5000}, {u'o'}, {u'w'}, {u'n'}},
         {u"MATLAB", u"MATLAB", u"D", u"Markdown (preinstalled)", u"Markdown (preinstalled)",
          u"Markdown (preinstalled)"},
         50'000,
         {u"Markdown (preinstalled)"}},
        {"a user-defined language named like an alias is found by its name",
         {},
         quickly(u"js"),
         {u"JSP", u"JavaScript"},
         50'000,
         {u"js"}},
        {"neither the star nor the separator's line can be typed to",
         {u"Go"},
         quickly(u"\u2605\u2500"),
         {STAR + u"Go", STAR + u"Go"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanguageCatalogue catalogue;
        DisplayOrder order;
        buildCatalogue(catalogue);
        // User languages have to be in the catalogue before the order and the rows are built from
        // it.
        for (const std::u16string& name : c.userLanguages) {
            appendUserLanguage(catalogue, name);
        }
        for (const std::u16string_view name : c.favourites) {
            toggleFavorite(catalogue, order, findEntryByName(catalogue, name), 5);
        }
        // Without favourites the loop above does nothing, so this is the one call that prepares
        // the order buildRows reads.
        rebuildDisplayOrder(catalogue, order);
        const LanguageList list = buildRows(catalogue, order);

        // Lives across all the keys of a case, because it carries the search from one key to the
        // next; a fresh one for each case keeps letters from leaking into the next.
        TypeAhead ahead;
        std::int32_t selected = 0;
        // The loop adds the first key's gap back, so that key falls exactly on firstKeyTime:
        // 50'000 - 100 + 100. This needs at least one key in the case.
        std::uint32_t time = c.firstKeyTime - c.keys.front().afterMs;
        // Stops the test before selectedAfterEach could be indexed past its end.
        ASSERT_EQ(c.keys.size(), c.selectedAfterEach.size());
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            time += c.keys[k].afterMs;
            const std::int32_t found =
                typeToFind(ahead, list, selected, c.keys[k].unit, time, INTERVAL);
            // -1 means no row matched, and the selection then stays: in "pyz" the "z" leaves
            // Python selected.
            if (found != -1) {
                selected = found;
            }
            // Compares the row's text, not its index, so the star is checked too. A wrong row ends
            // the test, since later keys start from that selection.
            ASSERT_EQ(list.rows.at(static_cast<std::size_t>(selected)).text, c.selectedAfterEach[k])
                << "after key " << k;
        }
    }
}

TEST(TypeToFindTest, CaseFoldingCoversTheCapitalsAndOnlyThem) {
    // The ends of each range of capitals, with neighbours that must stay as they are: '@' and '['
    // around A to Z, the multiplication sign U+00D7 among the Latin capitals, and the unassigned
    // U+03A2 among the Greek. Cyrillic needs two distances: U+0400 to U+040F move by 0x50, U+0410
    // to U+042F by 0x20.
    const std::pair<char16_t, char16_t> folds[] = {
        {u'A', u'a'},           {u'Z', u'z'},           {u'a', u'a'},
        {u'@', u'@'},           {u'[', u'['},           {u'5', u'5'},
        {u'\u00C0', u'\u00E0'}, {u'\u00DE', u'\u00FE'}, {u'\u00D7', u'\u00D7'},
        {u'\u00DF', u'\u00DF'}, {u'\u0391', u'\u03B1'}, {u'\u03A9', u'\u03C9'},
        {u'\u03A2', u'\u03A2'}, {u'\u0400', u'\u0450'}, {u'\u040F', u'\u045F'},
        {u'\u0410', u'\u0430'}, {u'\u042F', u'\u044F'}, {u'\u2605', u'\u2605'},
    };
    for (const auto& [unit, folded] : folds) {
        // The cast makes a failure show the unit's number.
        EXPECT_EQ(foldCase(unit), folded) << static_cast<int>(unit);
    }
    // A name outside ASCII is found by its small letters too.
    const LanguageList list{{ListRow{u"Ada", 42}, ListRow{u"\u00C9lan", 200}}, -1};
    TypeAhead ahead;
    // The small é has to match the capital É of the second row. The result is the row's index, 1,
    // not the 200 stored in the row.
    EXPECT_EQ(typeToFind(ahead, list, 0, u'\u00E9', 0, INTERVAL), 1);
}

} // namespace
} // namespace glyphora
