// @file The shipped DLL in the stand-in host with "New tabs take the language of the tab they
// are opened from": a new tab after a C++ tab and after a Markdown tab, the watcher's pop-up
// opening on that language, and the setting off.
#include "core/host_catalogue.h"
#include "support/combo_rows.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

constexpr std::int32_t C_PLUS_PLUS = 3;
constexpr LPARAM MARKDOWN_COMMAND = 46181;
const std::string ON = "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n"
                       "NewTabsTakeSourceLanguage=1\r\n";
const std::string OFF = "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n";

constexpr BufferId SOURCE = standin::BUFFER_ID_BASE + 1;
constexpr BufferId NEW_TAB = standin::BUFFER_ID_BASE + 2;

class NewTabLanguageTest : public testing::PluginOverHost {
  protected:
    NewTabLanguageTest() : PluginOverHost(L"glyphora-new-tab-language") {}

    void SetUp() override { host.setUserLanguages({L"Markdown (preinstalled)"}); }

    // The editor is ready on a saved file in `langType` (and, for 15, that user-defined
    // language): no pop-up for it.
    void readyOnSourceTab(std::int32_t langType, const std::wstring& userLanguage = L"") {
        host.currentBuffer = SOURCE;
        host.currentPath = L"C:\\work\\source.txt";
        host.currentExtension = L".txt";
        host.currentLangTypeAnswer = langType;
        host.currentUserLanguageName = userLanguage;
        plugin->notify(NPPN_READY);
        host.pumpPending();
        ASSERT_EQ(dialog(), nullptr);
    }

    // File > New: an empty tab never saved, in Normal text, activated.
    void newTab() {
        host.languageRequests.clear();
        host.menuCommands.clear();
        host.currentBuffer = NEW_TAB;
        host.currentPath = L"new 2";
        host.currentExtension.clear();
        host.currentLangTypeAnswer = 0;
        host.currentUserLanguageName.clear();
        host.document.text.clear();
        plugin->notify(NPPN_BUFFERACTIVATED, NEW_TAB);
        host.pumpPending();
    }

    HWND dialog() const { return testing::findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE); }
    std::wstring selected() const {
        const HWND combo = ::GetDlgItem(dialog(), IDC_LANG_COMBO);
        return testing::comboRowText(combo,
                                     static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0)));
    }

    void TearDown() override {
        for (const HWND open : testing::threadWindows(DIALOG_CLASS)) {
            ::DestroyWindow(open);
        }
        plugin.reset();
    }
};

TEST_F(NewTabLanguageTest, ANewTabAfterACppTabIsCppAndThePopUpSelectsIt) {
    start(ON);
    readyOnSourceTab(C_PLUS_PLUS);
    newTab();
    ASSERT_EQ(host.languageRequests.size(), 1u);
    EXPECT_EQ(host.languageRequests[0].buffer, NEW_TAB);
    EXPECT_EQ(host.languageRequests[0].langId, C_PLUS_PLUS);
    ASSERT_NE(dialog(), nullptr) << "the watcher still offers the new tab";
    EXPECT_EQ(selected(), L"C++");
}

TEST_F(NewTabLanguageTest, ANewTabAfterAMarkdownTabTakesItByItsMenuCommand) {
    start(ON);
    readyOnSourceTab(USER_LANGUAGE_ID, L"Markdown (preinstalled)");
    newTab();
    EXPECT_TRUE(host.languageRequests.empty());
    EXPECT_EQ(host.menuCommands, std::vector<LPARAM>{MARKDOWN_COMMAND});
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(selected(), L"Markdown (preinstalled)");
}

TEST_F(NewTabLanguageTest, WithTheSettingOffOrANormalTextSourceTheNewTabStaysAndIsSuggestedFor) {
    const struct {
        const char* what;
        std::string settings;
        std::int32_t sourceLanguage;
    } cases[] = {
        {"off", OFF, C_PLUS_PLUS},
        {"on, from Normal text", ON, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.settings);
        readyOnSourceTab(c.sourceLanguage);
        newTab();
        EXPECT_TRUE(host.languageRequests.empty());
        EXPECT_TRUE(host.menuCommands.empty());
        ASSERT_NE(dialog(), nullptr);
        // The tab is Normal text: the suggestion from its text still takes over the selection.
        host.setText(*plugin, "{\n  \"name\": \"glyphora\",\n  \"private\": true\n}\n");
        ASSERT_TRUE(host.pumpUntil([this] { return selected() == L"json"; }, 3000))
            << "selected: " << ::testing::PrintToString(selected());
        ::DestroyWindow(dialog());
        plugin.reset();
    }
}

} // namespace
} // namespace glyphora
