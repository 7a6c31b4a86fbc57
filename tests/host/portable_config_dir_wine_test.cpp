// @file Portable installs, through the shipped DLL's dialogs: the host names a configuration
// folder nobody has made yet; OK and Apply make that one folder and write the settings there,
// and write nothing, silently, when its parent is missing too.
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "support/timer_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace glyphora {
namespace {

using testing::LoadedPlugin;
using testing::readFileBytes;
using testing::ScratchDir;
using testing::StandInHost;
using testing::threadWindows;
using testing::TimerScript;

// Pins the first language with the Favorite check box, then presses OK. Returns the settings
// file that this should leave.
std::string pinFirstLanguageAndOk(const LoadedPlugin& plugin) {
    plugin.runCommand(SELECT_LANGUAGE_COMMAND);
    const HWND dialog = testing::findThreadWindow(L"#32770", L"Select Language");
    EXPECT_NE(dialog, nullptr);
    const HWND combo = ::GetDlgItem(dialog, 1001);
    ::SendMessageW(::GetDlgItem(dialog, 1003), BM_CLICK, 0, 0);
    const LRESULT row = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    const LRESULT langId = ::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    EXPECT_FALSE(::IsWindow(dialog));
    return "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=" + std::to_string(langId) + "\r\n";
}

// Chooses 3 and clears the auto-show box in the settings dialog, from inside its loop, then
// presses Apply.
std::string chooseThreeNoAutoShowAndApply(const LoadedPlugin& plugin) {
    TimerScript script({[] {
        const HWND dialog = testing::findThreadWindow(L"#32770", L"Glyphora Settings");
        if (dialog == nullptr) {
            return false;
        }
        ::SendMessageW(::GetDlgItem(dialog, 1006), CB_SETCURSEL, 2, 0);
        ::SendMessageW(::GetDlgItem(dialog, 1007), BM_SETCHECK, BST_UNCHECKED, 0);
        ::SendMessageW(::GetDlgItem(dialog, 1008), BM_CLICK, 0, 0);
        return true;
    }});
    plugin.runCommand(SETTINGS_COMMAND);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.gaveUp()) << "the dialog had to be closed by the test";
    return "MaxFavorites=3\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=\r\n";
}

const struct {
    const char* label;
    std::function<std::string(const LoadedPlugin&)> save;
} SAVES[] = {
    {"OK in the selection dialog", pinFirstLanguageAndOk},
    {"Apply in the settings dialog", chooseThreeNoAutoShowAndApply},
};

class PortableConfigDirTest : public ::testing::Test {
  protected:
    StandInHost host;
    // The editor's plugins folder; the host names its Config folder, which does not exist.
    ScratchDir plugins{L"glyphora-portable-plugins"};
    std::unique_ptr<LoadedPlugin> plugin;

    // A freshly loaded DLL: the previous one is unloaded first, with its settings.
    void load(const std::wstring& configDir) {
        plugin.reset();
        host.configDir = configDir;
        plugin = std::make_unique<LoadedPlugin>();
        ASSERT_TRUE(plugin->loaded());
        plugin->setInfo(host.nppData());
    }
};

TEST_F(PortableConfigDirTest, SavingCreatesTheMissingConfigFolderAndWritesThere) {
    for (const auto& save : SAVES) {
        SCOPED_TRACE(save.label);
        const std::wstring config = plugins.file(L"Config");
        testing::removeTree(config);
        ASSERT_NO_FATAL_FAILURE(load(config));
        ASSERT_EQ(plugins.listing(), L"");

        const std::string expected = save.save(*plugin);
        EXPECT_EQ(plugins.listing(), L"Config") << "only the named folder is made";
        EXPECT_EQ(readFileBytes(config + L"\\Glyphora.ini"), expected);
    }
}

TEST_F(PortableConfigDirTest, AMissingParentWritesNothingAndSaysNothing) {
    for (const auto& save : SAVES) {
        SCOPED_TRACE(save.label);
        ASSERT_NO_FATAL_FAILURE(load(plugins.file(L"missing\\Config")));

        save.save(*plugin);
        EXPECT_EQ(plugins.listing(), L"") << "no folder is made on the way";
        // Silent: no message box or other dialog is left open.
        EXPECT_TRUE(threadWindows(L"#32770").empty());
    }
}

} // namespace
} // namespace glyphora
