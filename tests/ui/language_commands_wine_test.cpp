// @file The shipped DLL's commands that apply a language without a dialog, run from its command
// table in the stand-in host: each favourite's against lists of 0, 3 and 5 favourites and one
// with a user-defined favourite, and the suggestion's on JSON, on prose and on a tab already set.
#include "core/host_catalogue.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/thread_windows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace glyphora {
namespace {

constexpr std::int32_t C_PLUS_PLUS = 3;
constexpr std::int32_t PYTHON = 22;
constexpr std::int32_t JSON_ID = 57;
constexpr std::int32_t GO = 90;
constexpr std::int32_t RUST = 80;
constexpr std::int32_t YAML = 49;
constexpr LPARAM MARKDOWN_COMMAND = 46181;

const std::string JSON = "{\n  \"name\": \"glyphora\",\n  \"version\": \"1.2.0\",\n"
                         "  \"private\": true,\n  \"files\": [\"a.txt\", \"b.txt\"]\n}\n";
const std::string PROSE = "Dear reader,\n\nthis is a plain letter, and there is nothing in it\n"
                          "that a language could claim.\n\nYours truly\n";

// What one command did to the tab: the built-in language it set, or the user-defined
// language's menu command it ran; neither when it changed nothing.
struct Applied {
    std::optional<LPARAM> langId;
    std::optional<LPARAM> menuCommand;

    bool operator==(const Applied&) const = default;
};

void PrintTo(const Applied& a, std::ostream* out) {
    *out << "{lang " << (a.langId ? std::to_string(*a.langId) : "-") << ", command "
         << (a.menuCommand ? std::to_string(*a.menuCommand) : "-") << "}";
}

class LanguageCommandsTest : public testing::PluginOverHost {
  protected:
    LanguageCommandsTest() : PluginOverHost(L"glyphora-language-commands") {}

    void SetUp() override { host.setUserLanguages({L"Markdown (preinstalled)"}); }

    // Runs the command at `position` and tells what it did.
    Applied run(int position) {
        host.languageRequests.clear();
        host.menuCommands.clear();
        plugin->runCommand(position);
        Applied applied;
        if (!host.languageRequests.empty()) {
            applied.langId = host.languageRequests.back().langId;
        }
        if (!host.menuCommands.empty()) {
            applied.menuCommand = host.menuCommands.back();
        }
        EXPECT_LE(host.languageRequests.size() + host.menuCommands.size(), 1u);
        return applied;
    }

    HWND selectionDialog() const {
        return testing::findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
    }

    void TearDown() override {
        for (const HWND open : testing::threadWindows(DIALOG_CLASS)) {
            ::DestroyWindow(open);
        }
        plugin.reset();
    }
};

Applied builtIn(std::int32_t langId) {
    return {langId, std::nullopt};
}
const Applied NOTHING{};
const Applied MARKDOWN{std::nullopt, MARKDOWN_COMMAND};

TEST_F(LanguageCommandsTest, EachFavouriteCommandAppliesItsPlaceInTheListNewestFirst) {
    const struct {
        const char* what;
        std::string favorites; // the settings file's lines after the first two
        Applied expected[5];
    } cases[] = {
        {"no favourite", "FavoriteIDs=\r\n", {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
        {"three",
         "FavoriteIDs=22,3,57\r\n",
         {builtIn(PYTHON), builtIn(C_PLUS_PLUS), builtIn(JSON_ID), NOTHING, NOTHING}},
        {"five",
         "FavoriteIDs=90,80,49,22,3\r\n",
         {builtIn(GO), builtIn(RUST), builtIn(YAML), builtIn(PYTHON), builtIn(C_PLUS_PLUS)}},
        // The user-defined favourite stands second: it is applied by its Language-menu command.
        {"a user-defined one",
         "FavoriteIDs=22,3\r\nFavoriteUserLanguages=1:Markdown (preinstalled)\r\n",
         {builtIn(PYTHON), MARKDOWN, builtIn(C_PLUS_PLUS), NOTHING, NOTHING}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start("MaxFavorites=5\r\nAutoShowOnNewTab=0\r\n" + c.favorites);
        for (int slot = 1; slot <= 5; ++slot) {
            EXPECT_EQ(run(APPLY_FAVORITE_1_COMMAND + slot - 1), c.expected[slot - 1])
                << "Apply favourite " << slot;
        }
        // None of them opens a dialog, not even over an empty slot.
        EXPECT_EQ(selectionDialog(), nullptr);
        plugin.reset();
    }
}

TEST_F(LanguageCommandsTest, TheSuggestionIsAppliedOnlyWhereTheDialogWouldSuggestIt) {
    const struct {
        const char* what;
        std::string text;
        std::int32_t langType; // the tab's language before
        Applied expected;
        bool saysSo; // the status bar says there is no suggestion
    } cases[] = {
        {"JSON in Normal text", JSON, 0, builtIn(JSON_ID), false},
        {"prose", PROSE, 0, NOTHING, true},
        {"an empty tab", "", 0, NOTHING, true},
        // A tab in a language keeps it, as the dialog keeps it selected.
        {"JSON in a tab set to Python", JSON, PYTHON, NOTHING, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start("MaxFavorites=5\r\nAutoShowOnNewTab=0\r\n");
        host.currentLangTypeAnswer = c.langType;
        host.setText(*plugin, c.text);
        host.statusTexts.clear();
        EXPECT_EQ(run(APPLY_SUGGESTION_COMMAND), c.expected);
        EXPECT_EQ(host.statusTexts,
                  c.saysSo ? std::vector<std::wstring>{L"No language suggested for this tab"}
                           : std::vector<std::wstring>{});
        EXPECT_EQ(selectionDialog(), nullptr) << "the status bar said it";
        plugin.reset();
    }
}

TEST_F(LanguageCommandsTest, WithoutTheStatusBarNoSuggestionOpensTheSelectionDialog) {
    host.acceptsStatusText = false;
    start("MaxFavorites=5\r\nAutoShowOnNewTab=0\r\n");
    host.setText(*plugin, PROSE);
    EXPECT_EQ(run(APPLY_SUGGESTION_COMMAND), NOTHING);
    EXPECT_NE(selectionDialog(), nullptr);

    // With a suggestion there is nothing to ask.
    ::DestroyWindow(selectionDialog());
    host.setText(*plugin, JSON);
    EXPECT_EQ(run(APPLY_SUGGESTION_COMMAND), builtIn(JSON_ID));
    EXPECT_EQ(selectionDialog(), nullptr);
}

TEST_F(LanguageCommandsTest, TheCommandsSpeakTheEditorsUiLanguage) {
    host.uiLanguage = "german.xml";
    start("MaxFavorites=5\r\nAutoShowOnNewTab=0\r\n");
    plugin->notify(NPPN_READY);
    host.setText(*plugin, PROSE);
    host.statusTexts.clear();
    run(APPLY_SUGGESTION_COMMAND);
    EXPECT_EQ(host.statusTexts,
              std::vector<std::wstring>{L"Keine Sprache für diesen Tab vorgeschlagen"});
}

} // namespace
} // namespace glyphora
