// @file The shipped DLL in the stand-in host follows the editor's UI language: the Plugins menu
// is renamed at start-up and at each change (keeping the user's shortcut), and the dialogs open
// in the language, or in English for a host that names none or one we have no translation for.
#include "core/translations.h"
#include "stand_in_host/host_app.h"
#include "support/plugin_commands.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using standin::FIRST_PLUGIN_COMMAND_ID;
using standin::HostApp;
using standin::HostOptions;
using testing::ScratchDir;

// The Glyphora submenu's items, as the user sees them, separators left out.
std::vector<std::wstring> commandTexts(HMENU pluginsMenu) {
    std::vector<std::wstring> texts;
    for (UINT i = 0; i < COMMAND_TABLE_SIZE; ++i) {
        wchar_t text[128] = {};
        if (::GetMenuStringW(pluginsMenu, FIRST_PLUGIN_COMMAND_ID + i, text, 128, MF_BYCOMMAND) >
            0) {
            texts.emplace_back(text);
        }
    }
    return texts;
}

std::vector<std::wstring> commandNames(const UiTexts& texts) {
    std::vector<std::wstring> names{texts.selectLanguage, texts.applySuggestedLanguage};
    for (int slot = 1; slot <= 5; ++slot) {
        names.push_back(withNumber(texts.applyFavorite, slot));
    }
    names.insert(names.end(), {texts.settingsCommand, texts.aboutCommand});
    return names;
}

// The module's one open dialog window; its title is in the language under test.
HWND openDialog() {
    const std::vector<HWND> dialogs = testing::threadWindows(DIALOG_CLASS);
    return dialogs.size() == 1 ? dialogs.front() : nullptr;
}

class UiLanguageTest : public ::testing::Test {
  protected:
    ScratchDir config{L"glyphora-ui-language"};
    std::unique_ptr<HostApp> host;

    void start(std::string uiLanguage) {
        // No pop-up on the first tab: the dialog is opened from the menu.
        ASSERT_TRUE(testing::writeFileBytes(config.file(L"Glyphora.ini"),
                                            "MaxFavorites=5\r\nAutoShowOnNewTab=0\r\n"));
        host = std::make_unique<HostApp>(HostOptions{config.path(), L"", {}, uiLanguage});
        ASSERT_TRUE(host->start());
    }

    HMENU pluginsMenu() const { return ::GetSubMenu(host->menuBar(), 2); }

    // Opens the selection dialog from the Plugins menu, as the user does, and reads its title,
    // prompt, check box and buttons; then cancels it.
    std::vector<std::wstring> selectionDialogTexts() {
        ::SendMessageW(host->window(), WM_COMMAND,
                       FIRST_PLUGIN_COMMAND_ID + SELECT_LANGUAGE_COMMAND, 0);
        const HWND dialog = openDialog();
        if (dialog == nullptr) {
            return {};
        }
        std::vector<std::wstring> texts{testing::windowText(dialog)};
        for (const int id : {IDC_LANG_LABEL, IDC_FAVORITE_CHECK, IDOK, IDCANCEL}) {
            texts.push_back(testing::windowText(::GetDlgItem(dialog, id)));
        }
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return texts;
    }
};

std::vector<std::wstring> dialogTextsOf(const UiTexts& texts) {
    return {texts.selectLanguage, texts.selectionPrompt, texts.favorite, texts.ok, texts.cancel};
}

TEST_F(UiLanguageTest, MenuAndDialogFollowTheLanguageAndItsChanges) {
    const UiTexts& german = translationFor("german.xml");
    const UiTexts& chinese = translationFor("chineseSimplified.xml");
    ASSERT_NE(&german, &englishTexts());
    ASSERT_NE(&chinese, &englishTexts());

    start("german.xml");
    EXPECT_EQ(commandTexts(pluginsMenu()), commandNames(german)) << "renamed at NPPN_READY";
    EXPECT_EQ(selectionDialogTexts(), dialogTextsOf(german));

    // A shortcut the user gave a command shows after a tab; a renaming keeps it.
    const std::wstring withShortcut = std::wstring(german.selectLanguage) + L"\tCtrl+Alt+L";
    ::ModifyMenuW(pluginsMenu(), FIRST_PLUGIN_COMMAND_ID, MF_BYCOMMAND | MF_STRING,
                  FIRST_PLUGIN_COMMAND_ID, withShortcut.c_str());

    struct Case {
        const char* fileName;
        const UiTexts& texts;
    };
    const Case cases[] = {
        {"chineseSimplified.xml", chinese},
        {"", englishTexts()},            // the editor's own English answers 0
        {"GERMAN.XML", german},          // letter case of the name does not matter
        {"klingon.xml", englishTexts()}, // a language we have no translation for
        {"english.xml", englishTexts()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        host->changeUiLanguage(c.fileName);
        std::vector<std::wstring> expected = commandNames(c.texts);
        expected[0] += L"\tCtrl+Alt+L";
        EXPECT_EQ(commandTexts(pluginsMenu()), expected);
        EXPECT_EQ(selectionDialogTexts(), dialogTextsOf(c.texts));
    }
}

TEST_F(UiLanguageTest, AnOpenDialogKeepsItsTextsUntilItOpensAgain) {
    start("french.xml");
    ::SendMessageW(host->window(), WM_COMMAND, FIRST_PLUGIN_COMMAND_ID + SELECT_LANGUAGE_COMMAND,
                   0);
    const HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    host->changeUiLanguage("italian.xml");
    EXPECT_EQ(testing::windowText(::GetDlgItem(dialog, IDOK)), translationFor("french.xml").ok);
    EXPECT_EQ(commandTexts(pluginsMenu()), commandNames(translationFor("italian.xml")));
    ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(selectionDialogTexts(), dialogTextsOf(translationFor("italian.xml")));
}

} // namespace
} // namespace glyphora
