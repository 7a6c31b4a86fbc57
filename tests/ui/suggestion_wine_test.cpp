// @file The shipped DLL's suggestion from the tab's text: the opening rules, the dialog following
// the text on a held timer, its stop after the user's own choice, a tab switch, and the
// suggestion applied by itself on a new tab.
#include "core/catalogue.h"
#include "support/combo_rows.h"
#include "support/dialog_actions.h"
#include "support/module_timers.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"
#include "win/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using testing::ModuleTimers;

// A whole document from opening to closing brace, for which the tests expect the row "json". Tests
// that need a JSON value cut short spell out their own text.
const std::string JSON = "{\n  \"name\": \"glyphora\",\n  \"version\": \"1.2.0\",\n"
                         "  \"private\": true,\n  \"files\": [\"a.txt\", \"b.txt\"]\n}\n";
// Holds several marks of a script at once: the interpreter line, an import, a function and the
// main guard. The row expected for it is "Python".
const std::string PYTHON = "#!/usr/bin/env python3\nimport sys\n\n\ndef main():\n"
                           "    print(sys.argv[1:])\n\n\nif __name__ == \"__main__\":\n"
                           "    main()\n";
// The counterpart of the two texts above: with no suggestion to be had, the selection falls back
// to the first row, "ASN.1", and the suggestion line is empty.
const std::string PROSE = "Dear reader,\n\nthis is a plain letter, and there is nothing in it\n"
                          "that a language could claim.\n\nYours truly\n";

// Looks the id up in a freshly built catalogue, so that expectations name a language rather than a
// number. A name that is not there records a failure and gives -1; the check before indexing
// matters because -1 cast to size_t would be a huge index.
std::int32_t langIdOf(std::u16string_view name) {
    LanguageCatalogue catalogue;
    buildCatalogue(catalogue);
    const std::int32_t index = findEntryByName(catalogue, name);
    EXPECT_NE(index, -1);
    return index == -1 ? -1 : catalogue[static_cast<std::size_t>(index)].langId;
}

// The reported length leaves out the terminating null, hence the extra character; the count of
// characters copied leaves it out too, so the resize trims it. For "json" the length is 4, the
// buffer 5 and the result 4 again. A null control gives an empty string.
std::wstring controlText(HWND control) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The helpers look up the dialog at each call instead of keeping its handle, so they stay right
// when a test closes one dialog and opens another.
class SuggestionTest : public testing::PluginOverHost {
  protected:
    SuggestionTest() : PluginOverHost(L"glyphora-suggestion") {}

    // Null until startHeld() has run. The helpers that ask about or fire a timer dereference it,
    // so tests that begin with plain start() must not call them.
    std::unique_ptr<ModuleTimers> timers;

    // The plugin has to be started first, because the timers are redirected in its loaded module.
    // From then on a test decides when a timer fires and waits for no real delay. A failed
    // assertion here returns from this helper alone; the calling test runs on.
    void startHeld(const std::string& settings = "") {
        start(settings);
        timers = std::make_unique<ModuleTimers>(plugin->module());
        ASSERT_TRUE(timers->redirected());
    }

    // Null when no such window exists, which is how the tests see that the dialog has closed.
    HWND dialog() const { return testing::findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE); }

    HWND openFromMenu() {
        plugin->runCommand(SELECT_LANGUAGE_COMMAND);
        return dialog();
    }

    // The editor is ready on a new tab: the watcher offers the dialog for it.
    void readyOnNewTab() {
        // Pending messages are pumped before anyone looks for the dialog, so that an offer made
        // through a posted message has arrived as well.
        plugin->notify(NPPN_READY);
        host.pumpPending();
    }

    // Compares by the row's text, so expectations do not depend on the index a language has in the
    // list.
    std::wstring selected() const {
        const HWND combo = ::GetDlgItem(dialog(), IDC_LANG_COMBO);
        return testing::comboRowText(combo,
                                     static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0)));
    }
    std::wstring suggestionLine() const {
        return controlText(::GetDlgItem(dialog(), IDC_SUGGESTION_TEXT));
    }

    // How many times the module read the tab's text.
    std::size_t textReads() const {
        // Takes one length request as one reading. Tests compare the count with the one taken
        // after opening, so readings made by the opening itself do not matter.
        return static_cast<std::size_t>(
            std::count_if(host.view.requests.begin(), host.view.requests.end(),
                          [](const auto& r) { return r.message == SCI_GETLENGTH; }));
    }

    bool followTimerArmed() const {
        // The delay is compared as well: a timer armed with some other delay does not count as
        // armed here.
        return timers->armedDelay(dialog(), FOLLOW_TEXT_TIMER) == FOLLOW_TEXT_DELAY_MS;
    }
    // False when the timer is not set, so asserting the result also proves that a change had armed
    // it.
    bool fireFollowTimer() const { return timers->fire(dialog(), FOLLOW_TEXT_TIMER); }

    void TearDown() override {
        // Order matters: the dialogs belong to the plugin's module and the timers were made from
        // it, so both go before the plugin. This also clears up after a test that a fatal
        // assertion ended early.
        for (const HWND open : testing::threadWindows(DIALOG_CLASS)) {
            ::DestroyWindow(open);
        }
        timers.reset();
        plugin.reset();
    }
};

TEST_F(SuggestionTest, OpeningSelectsTheTabsLanguageThenTheSuggestionThenTheFirstRow) {
    // As the cases show, type 0 is Normal text, 2 is C and 15 a user-defined language, whose name
    // comes from the next field. JSON stays the text in most of them, so the type alone decides
    // whether "json" is selected.
    const struct {
        const char* what;
        // No value means that the host gives no answer, which differs from 0: the same JSON
        // selects "json" with 0 but the first row without an answer.
        std::optional<std::int32_t> langType;
        const wchar_t* userLanguage;
        std::string text;
        bool lendsPointer;
        std::wstring selected;
        std::wstring line;
    } cases[] = {
        {"a tab in C keeps C", 2, L"", JSON, true, L"C", L""},
        {"a tab in a user-defined language keeps it", 15, L"Markdown (preinstalled)", JSON, true,
         L"Markdown (preinstalled)", L""},
        {"Normal text takes the suggestion", 0, L"", JSON, true, L"json",
         L"Suggested from the text: json"},
        {"read by copy where the host lends no pointer", 0, L"", PYTHON, false, L"Python",
         L"Suggested from the text: Python"},
        {"text that suggests nothing: the first row", 0, L"", PROSE, true, L"ASN.1", L""},
        {"an empty tab: the first row", 0, L"", "", true, L"ASN.1", L""},
        {"a host that does not say the tab's language: the first row", std::nullopt, L"", JSON,
         true, L"ASN.1", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh plugin, and the host's answers are in place before the dialog
        // opens, because the opening rules work from them.
        start();
        host.setUserLanguages({L"Markdown (preinstalled)"});
        host.currentLangTypeAnswer = c.langType;
        host.currentUserLanguageName = c.userLanguage;
        host.document.text = c.text;
        host.view.lendsPointer = c.lendsPointer;
        ASSERT_NE(openFromMenu(), nullptr);
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(suggestionLine(), c.line);
        ::DestroyWindow(dialog());
        plugin.reset();
    }
}

// A document in an ANSI code page reaches the detector converted, its accented letters and all.
TEST_F(SuggestionTest, ADocumentInAnAnsiCodePageIsReadToo) {
    start();
    host.document.codePage = 1252;
    // The three escapes are single bytes for accented letters in code page 1252 and would not be
    // valid UTF-8 as they stand. A hex escape takes in every hex digit that follows, so the next
    // character must not be a digit or a letter from a to f.
    host.document.text = PYTHON + "# Caf\xe9 cr\xe8me, \xe0 la carte\n";
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(selected(), L"Python");
    EXPECT_EQ(suggestionLine(), L"Suggested from the text: Python");
}

TEST_F(SuggestionTest, EnterAppliesTheSuggestion) {
    start();
    host.document.text = JSON;
    // Nothing is picked before the OK command is sent, so the language requested can come from the
    // suggestion alone.
    const HWND open = openFromMenu();
    ASSERT_NE(open, nullptr);
    ::SendMessageW(open, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(host.languageRequests.size(), 1u);
    EXPECT_EQ(host.languageRequests[0].langId, langIdOf(u"json"));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SuggestionTest, AtMostTheFirst64KiBAreAskedForWhateverTheDocumentsSize) {
    for (const bool lendsPointer : {true, false}) {
        SCOPED_TRACE(lendsPointer ? "lent" : "copied");
        start();
        host.view.lendsPointer = lendsPointer;
        // A JSON array of a megabyte: still a JSON document, cut anywhere.
        host.document.text = "[\n";
        // Grows the text just past 1 MiB, sixteen times the 64 KiB window. The array is never
        // closed, so the detector has to cope with an unfinished document.
        while (host.document.text.size() < 1024 * 1024) {
            host.document.text += "  {\"id\": 1, \"name\": \"x\"},\n";
        }
        ASSERT_NE(openFromMenu(), nullptr);
        EXPECT_EQ(selected(), L"json");
        // Without this flag the loop below would pass even if no range had been requested. The
        // pointer is expected to be asked for in both cases, also where the host then lends none.
        bool asked = false;
        for (const auto& request : host.view.requests) {
            if (request.message == SCI_GETRANGEPOINTER) {
                asked = true;
                EXPECT_EQ(request.wParam, 0u);
                // One byte past the window says the document goes on.
                EXPECT_EQ(request.lParam, 64 * 1024 + 1);
            }
        }
        EXPECT_TRUE(asked);
        ::DestroyWindow(dialog());
        plugin.reset();
    }
}

TEST_F(SuggestionTest, ChangesWithinTheDelayGiveOneDetectionOnceTheTextRests) {
    startHeld();
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(selected(), L"ASN.1");
    // Both baselines are taken after opening, so that the checks below count just what the changes
    // cause.
    const std::size_t readsAtOpening = textReads();
    const std::size_t setsAtOpening = timers->setCount();

    // Three growing states stand for typing: three changes set the timer three times, yet cause no
    // reading until it fires, and then one.
    for (const std::string& typed : {std::string("{"), std::string("{\n  \"a\":"), JSON}) {
        host.setText(*plugin, typed);
    }
    EXPECT_EQ(textReads(), readsAtOpening) << "not read at each change";
    EXPECT_EQ(timers->setCount(), setsAtOpening + 3) << "set again at each change";
    EXPECT_TRUE(followTimerArmed());
    EXPECT_EQ(selected(), L"ASN.1");

    ASSERT_TRUE(fireFollowTimer());
    EXPECT_EQ(textReads(), readsAtOpening + 1);
    EXPECT_FALSE(followTimerArmed()) << "spent until the next change";
    EXPECT_EQ(selected(), L"json");
    EXPECT_EQ(suggestionLine(), L"Suggested from the text: json");

    // A second round shows that a spent timer is armed again by the next change and that a new
    // suggestion replaces the old one.
    host.setText(*plugin, PYTHON);
    ASSERT_TRUE(fireFollowTimer());
    EXPECT_EQ(selected(), L"Python");
    EXPECT_EQ(suggestionLine(), L"Suggested from the text: Python");

    // Text that no longer suggests anything: the rule without a suggestion, said no more.
    host.setText(*plugin, PROSE);
    ASSERT_TRUE(fireFollowTimer());
    EXPECT_EQ(selected(), L"ASN.1");
    EXPECT_EQ(suggestionLine(), L"");
}

TEST_F(SuggestionTest, OnlyTextChangesOfTheViewsSetTheTimer) {
    startHeld();
    ASSERT_NE(openFromMenu(), nullptr);
    // Assigned directly instead of through setText(), so the plugin is not told of it; the
    // notifications sent below are the sole triggers.
    host.document.text = JSON;
    const HWND stranger = host.window();
    // The last case mixes the insertion flag with others: the type must be tested bit by bit,
    // since a comparison for equality would miss it.
    const struct {
        const char* what;
        HWND from;
        int modificationType;
        bool sets;
    } cases[] = {
        {"styling only", host.view.window(), 0x4, false},
        {"a marker", host.view.window(), 0x200, false},
        {"from another window", stranger, SC_MOD_INSERTTEXT, false},
        {"a deletion", host.view.window(), SC_MOD_DELETETEXT, true},
        {"an insertion among other flags", host.view.window(), SC_MOD_INSERTTEXT | 0x4 | 0x10,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case because the count keeps growing: a case that sets the timer
        // must add exactly one, the others nothing.
        const std::size_t before = timers->setCount();
        plugin->notifyTextModified(c.from, c.modificationType);
        EXPECT_EQ(timers->setCount(), before + (c.sets ? 1 : 0));
    }
}

TEST_F(SuggestionTest, TheUsersPickOrFavouriteToggleStopsTheFollowingForGood) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The row is
        // looked up once the dialog is open, and the favourite case ignores it.
        void (*act)(HWND dialog, int row);
    } cases[] = {
        {"a row picked",
         [](HWND dialog, int row) { testing::chooseRow(dialog, IDC_LANG_COMBO, row); }},
        {"a favourite toggled",
         [](HWND dialog, int) { testing::clickButton(dialog, IDC_FAVORITE_CHECK); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startHeld();
        host.document.text = JSON;
        const HWND open = openFromMenu();
        ASSERT_NE(open, nullptr);
        const HWND combo = ::GetDlgItem(open, IDC_LANG_COMBO);
        c.act(open, testing::comboRowWithText(combo, L"C++"));
        // Read back after the action instead of being written into the table, since toggling a
        // favourite does not have to leave the same row selected as picking one.
        const std::wstring kept = selected();

        host.setText(*plugin, PYTHON);
        EXPECT_FALSE(followTimerArmed());
        // A timer already under way when the user acted does nothing either.
        ::SendMessageW(open, WM_TIMER, FOLLOW_TEXT_TIMER, 0);
        // The timer message was sent straight to the dialog, as no timer is armed that could be
        // fired. Had it been obeyed, the Python text would have changed the selection.
        EXPECT_EQ(selected(), kept);
        ::DestroyWindow(open);
        timers.reset();
        plugin.reset();
    }
}

TEST_F(SuggestionTest, ATabSwitchStartsAgainFromTheRulesForTheNewTab) {
    startHeld();
    host.document.text = JSON;
    const HWND open = openFromMenu();
    ASSERT_NE(open, nullptr);
    // The pick stops the following for the first tab, which makes the later return to following a
    // result of the switch.
    testing::chooseRow(open, IDC_LANG_COMBO,
                       testing::comboRowWithText(::GetDlgItem(open, IDC_LANG_COMBO), L"C++"));

    // Another tab, in Normal text, with a script in it.
    host.currentBuffer = standin::OTHER_BUFFER_ID_BASE + 2;
    // The buffer and its text are changed before the notification and without a text change being
    // reported, so the new selection must come from the activation itself.
    host.document.text = PYTHON;
    plugin->notify(NPPN_BUFFERACTIVATED, host.currentBuffer);
    EXPECT_EQ(selected(), L"Python");
    EXPECT_EQ(suggestionLine(), L"Suggested from the text: Python");
    // The pick was for the other tab: this one is followed again.
    host.setText(*plugin, JSON);
    ASSERT_TRUE(fireFollowTimer());
    EXPECT_EQ(selected(), L"json");

    // A tab in C: C, and nothing said about the text.
    host.currentLangTypeAnswer = 2;
    plugin->notify(NPPN_BUFFERACTIVATED, host.currentBuffer);
    EXPECT_EQ(selected(), L"C");
    EXPECT_EQ(suggestionLine(), L"");
}

TEST_F(SuggestionTest, TheSettingAppliesADeclaredSuggestionOnceTheTypedTextHasSettled) {
    // Serves twice: as the settings the plugin starts with and as the last line expected in the
    // saved file.
    const std::string on = "ApplySuggestionToNewTabs=1\r\n";
    startHeld(on);
    // The tab must be empty when the dialog is offered; text already present at that point is left
    // to the user, as the last test shows.
    host.document.text = "";
    readyOnNewTab();
    ASSERT_NE(dialog(), nullptr) << "nothing to suggest yet: the dialog waits";
    host.setText(*plugin, JSON);
    EXPECT_EQ(timers->armedDelay(dialog(), SETTLED_TEXT_TIMER), SETTLED_TEXT_DELAY_MS);
    // The same change armed two timers. This one updates the selection and the suggestion line;
    // applying is left to the other.
    ASSERT_TRUE(fireFollowTimer());
    ASSERT_NE(dialog(), nullptr) << "selected and named, but not yet settled";
    EXPECT_EQ(selected(), L"json");
    EXPECT_TRUE(host.languageRequests.empty());
    // Another change sets both timers again: the text has not settled while it is being typed.
    host.setText(*plugin, JSON + " ");
    EXPECT_EQ(timers->armedDelay(dialog(), SETTLED_TEXT_TIMER), SETTLED_TEXT_DELAY_MS);
    // The follow timer is not fired after the second change: the settled timer applies the
    // language without waiting for it.
    ASSERT_TRUE(timers->fire(dialog(), SETTLED_TEXT_TIMER));
    EXPECT_EQ(dialog(), nullptr) << "closed as by OK";
    ASSERT_EQ(host.languageRequests.size(), 1u);
    EXPECT_EQ(host.languageRequests[0].langId, langIdOf(u"json"));
    // The whole file is compared, so saving must also write the other settings, in this order. A
    // file that cannot be read becomes an empty string and fails the comparison.
    EXPECT_EQ(testing::readFileBytes(iniPath()).value_or(""),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n" + on)
        << "saved as by OK";
}

TEST_F(SuggestionTest, TheSettingNeverOverridesASetLanguageNorAppliesWhereItMustNot) {
    const std::string on = "ApplySuggestionToNewTabs=1\r\n";
    // Most cases change one condition of the test above, so that each is shown to prevent the
    // applying by itself. The unfinished JSON value is still suggested and selected, but that is
    // not enough to apply it.
    const struct {
        const char* what;
        std::string settings;
        std::int32_t langType;
        const wchar_t* path; // the tab's, once the dialog is open
        bool fromMenu;
        std::string typed;       // the text that arrives while the dialog is open
        const wchar_t* expected; // the row then selected
    } cases[] = {
        {"the setting off", "", 0, L"new 1", false, JSON, L"json"},
        {"a tab the editor or the user set to C", on, 2, L"new 1", false, JSON, L"C"},
        {"a new tab saved with an extension meanwhile", on, 0, L"C:\\notes\\a.txt", false, JSON,
         L"json"},
        {"a file from disk without an extension", on, 0, L"C:\\notes\\TODO", false, JSON, L"json"},
        {"a host that does not name the tab", on, 0, L"", false, JSON, L"json"},
        {"the dialog opened from the menu", on, 0, L"new 1", true, JSON, L"json"},
        // A few words are no sign: no suggestion, the first row, nothing applied.
        {"a greeting with a placeholder", on, 0, L"new 1", false, "Hello {name},", L"ASN.1"},
        {"a JSON value still being typed", on, 0, L"new 1", false, "{\"name\": \"gly", L"json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startHeld(c.settings);
        host.currentLangTypeAnswer = c.langType;
        host.document.text = "";
        if (c.fromMenu) {
            // Any dialog offered for the new tab is destroyed first, so that the one under test
            // was opened by the menu command.
            plugin->notify(NPPN_READY);
            for (const HWND offered : testing::threadWindows(DIALOG_CLASS)) {
                ::DestroyWindow(offered);
            }
            openFromMenu();
        } else {
            readyOnNewTab();
        }
        ASSERT_NE(dialog(), nullptr);
        // Set after the dialog has opened, so the tab's path as it is when the text settles has to
        // count, not the one at the offer.
        host.currentPath = c.path;
        host.setText(*plugin, c.typed);
        // The results of both calls are ignored because whether a timer is armed differs between
        // cases. What counts is that afterwards the dialog is still open and no language was
        // requested.
        fireFollowTimer();
        timers->fire(dialog(), SETTLED_TEXT_TIMER);
        host.pumpPending();
        ASSERT_NE(dialog(), nullptr) << "still asking";
        EXPECT_TRUE(host.languageRequests.empty());
        EXPECT_EQ(selected(), c.expected);
        ::DestroyWindow(dialog());
        // The host is shared by all cases, and the path is set only after opening, so the next
        // case would otherwise open with this one's path.
        host.currentPath = L"new 1";
        timers.reset();
        plugin.reset();
    }
}

// A tab that comes with its text (one the editor restored) keeps it as it is: the suggestion is
// selected and named, and waits for the user.
TEST_F(SuggestionTest, TheSettingLeavesTextThatWasThereAtTheOfferToTheUser) {
    startHeld("ApplySuggestionToNewTabs=1\r\n");
    // Put in place before the offer and without a change being reported, so the suggestion comes
    // from the opening and the settled timer is never armed.
    host.document.text = JSON;
    readyOnNewTab();
    ASSERT_NE(dialog(), nullptr);
    host.pumpPending();
    EXPECT_FALSE(timers->fire(dialog(), SETTLED_TEXT_TIMER)) << "no change, nothing to settle";
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(selected(), L"json");
    EXPECT_EQ(suggestionLine(), L"Suggested from the text: json");
    EXPECT_TRUE(host.languageRequests.empty());
}

} // namespace
} // namespace glyphora
