// @file A new tab taking the language of the tab before it: notification sequences against a
// fake host, with the languages each tab has.
#include "core/new_tab_language.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace glyphora {

// Found by the test framework next to the record's own namespace.
void PrintTo(const TabLanguage& language, std::ostream* out);
void PrintTo(const TabLanguage& language, std::ostream* out) {
    *out << (language.langType ? std::to_string(*language.langType) : "-") << ' '
         << language.userLanguageName.size() << " units";
}

namespace {

constexpr BufferId FIRST = 0x1'0000'0001;
constexpr BufferId SECOND = 0x1'0000'0002;
constexpr BufferId THIRD = 0x1'0000'0003;
// Same low 32 bits as FIRST: tells a full-width comparison from a truncated one.
constexpr BufferId FIRST_HIGH = 0x2'0000'0001;

const TabLanguage NORMAL{0, {}};
const TabLanguage CPP{3, {}};
const TabLanguage PYTHON{22, {}};
const TabLanguage MARKDOWN{15, u"Markdown (preinstalled)"};

// Tabs with their languages, as the editor keeps them; applying sets the current one's.
class FakeTabs final : public NewTabLanguageHost {
  public:
    bool on = true;
    BufferId current = FIRST;
    std::map<BufferId, TabLanguage> languages;
    std::map<BufferId, bool> newAndEmpty; // tabs made by File > New
    std::vector<TabLanguage> applied;

    bool newTabsTakeSourceLanguage() override { return on; }
    BufferId currentBufferId() override { return current; }
    bool currentTabIsNewAndEmpty() override { return newAndEmpty[current]; }
    TabLanguage currentTabLanguage() override { return languages[current]; }
    void applyToCurrentTab(const TabLanguage& language) override {
        applied.push_back(language);
        languages[current] = language;
    }
};

class NewTabLanguageTest : public ::testing::Test {
  protected:
    FakeTabs tabs;
    NewTabLanguage state;

    void notify(std::uint32_t code, BufferId idFrom = 0) {
        onNewTabLanguageNotification(state, tabs, code, idFrom);
    }
    // The editor starts on FIRST in `language`.
    void ready(const TabLanguage& language) {
        tabs.languages[FIRST] = language;
        notify(NPPN_READY);
    }
    // File > New: a tab never saved and empty, in Normal text, made current.
    void newTab(BufferId buffer) {
        tabs.languages[buffer] = NORMAL;
        tabs.newAndEmpty[buffer] = true;
        tabs.current = buffer;
        notify(NPPN_BUFFERACTIVATED);
    }
    void activate(BufferId buffer) {
        tabs.current = buffer;
        notify(NPPN_BUFFERACTIVATED);
    }
    // The user sets the current tab's language; the editor tells of it.
    void setLanguage(const TabLanguage& language) {
        tabs.languages[tabs.current] = language;
        notify(NPPN_LANGCHANGED, tabs.current);
    }
};

TEST_F(NewTabLanguageTest, ANewTabTakesTheLanguageOfTheTabCurrentBeforeIt) {
    const struct {
        const char* what;
        TabLanguage source;
        std::vector<TabLanguage> applied;
    } cases[] = {
        {"after a C++ tab", CPP, {CPP}},
        {"after a Markdown tab, by its name", MARKDOWN, {MARKDOWN}},
        {"after a Normal-text tab nothing is applied", NORMAL, {}},
        {"after a tab whose language the host did not say", TabLanguage{}, {}},
        {"after a user-defined language the host did not name", TabLanguage{15, {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tabs = FakeTabs{};
        state = NewTabLanguage{};
        ready(c.source);
        newTab(SECOND);
        EXPECT_EQ(tabs.applied, c.applied);
    }
}

TEST_F(NewTabLanguageTest, TheSourceIsTheTabCurrentJustBeforeInItsLanguageAsItIsNow) {
    ready(CPP);
    newTab(SECOND);
    ASSERT_EQ(tabs.applied, std::vector{CPP});
    // The new tab is set to Python; the next new tab comes from it.
    setLanguage(PYTHON);
    newTab(THIRD);
    EXPECT_EQ(tabs.applied, (std::vector{CPP, PYTHON}));

    // Back to the first tab, whose language changed meanwhile: a new tab from there takes it.
    activate(FIRST);
    setLanguage(MARKDOWN);
    newTab(0x1'0000'0004);
    EXPECT_EQ(tabs.applied, (std::vector{CPP, PYTHON, MARKDOWN}));
}

TEST_F(NewTabLanguageTest, OnlyANewTabSeenForTheFirstTimeTakesALanguage) {
    ready(PYTHON);
    newTab(SECOND);
    tabs.languages[SECOND] = NORMAL; // the user set it back meanwhile, unannounced
    activate(FIRST);
    activate(SECOND); // seen before: left alone
    EXPECT_EQ(tabs.applied, std::vector{PYTHON});

    // A file from disk, or a tab restored with its text, is not new.
    tabs.languages[THIRD] = NORMAL;
    tabs.newAndEmpty[THIRD] = false;
    activate(FIRST);
    activate(THIRD);
    EXPECT_EQ(tabs.applied, std::vector{PYTHON});

    // Ids compare at full width.
    activate(FIRST);
    newTab(FIRST_HIGH);
    EXPECT_EQ(tabs.applied, (std::vector{PYTHON, PYTHON}));
}

TEST_F(NewTabLanguageTest, AChangeOfAnotherTabOrOneNotCurrentIsNotTheSources) {
    ready(CPP);
    // The editor tells of the new tab's language while the first is still current.
    tabs.languages[SECOND] = PYTHON;
    notify(NPPN_LANGCHANGED, SECOND);
    newTab(THIRD);
    EXPECT_EQ(tabs.applied, std::vector{CPP});
}

TEST_F(NewTabLanguageTest, TheTabThatReplacesAClosedOneTakesNothing) {
    ready(PYTHON);
    // The last tab closes; the editor makes a fresh one.
    notify(NPPN_FILEBEFORECLOSE, FIRST);
    newTab(SECOND);
    EXPECT_TRUE(tabs.applied.empty());

    // A closed id given to a new tab later is new again.
    setLanguage(CPP);
    notify(NPPN_FILEBEFORECLOSE, THIRD); // another tab's close changes nothing
    newTab(THIRD);
    EXPECT_EQ(tabs.applied, std::vector{CPP});
}

TEST_F(NewTabLanguageTest, NothingIsRecordedOrAppliedWhileTheSettingIsOffOrTheHostIsNotReady) {
    // Before the host is ready.
    tabs.languages[FIRST] = PYTHON;
    newTab(SECOND);
    EXPECT_TRUE(tabs.applied.empty());

    tabs.on = false;
    ready(PYTHON);
    newTab(THIRD);
    EXPECT_TRUE(tabs.applied.empty());
    EXPECT_TRUE(state.seenBuffers.empty());

    // Switched on: the tab current next is the source from then on.
    tabs.on = true;
    activate(FIRST);
    newTab(0x1'0000'0004);
    EXPECT_EQ(tabs.applied, std::vector{PYTHON});

    // After shutdown nothing until the next ready.
    notify(NPPN_BEFORESHUTDOWN);
    newTab(0x1'0000'0005);
    EXPECT_EQ(tabs.applied, std::vector{PYTHON});
}

} // namespace
} // namespace glyphora
