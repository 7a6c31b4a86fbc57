// @file Glyphora.ini on a real Windows file system: UTF-16 paths, safe replacement, bad
// directories.
#include "host/plugin_state.h"
#include "host/settings_file.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace glyphora {
namespace {

using testing::readFileBytes;
using testing::ScratchDir;
using testing::StandInHost;
using testing::writeFileBytes;

const std::string STORED = "MaxFavorites=3\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=22,3\r\n";

class SettingsFileTest : public ::testing::Test {
  protected:
    StandInHost host;
    ScratchDir dir{L"Jürgen ★ config"};

    // plugin is global and outlives a test, so it is replaced whole first; assigning it after
    // nppData would wipe the host's handles.
    void SetUp() override {
        plugin = PluginState{};
        plugin.nppData = host.nppData();
        host.configDir = dir.path();
    }

    std::wstring iniPath() const { return dir.file(L"Glyphora.ini"); }
};

TEST_F(SettingsFileTest, ReadsAndWritesThroughANonAsciiDirectory) {
    ASSERT_TRUE(writeFileBytes(iniPath(), STORED));
    loadSettings();
    EXPECT_EQ(plugin.settings.maxFavorites, 3);
    EXPECT_FALSE(plugin.settings.autoShowOnNewTab);
    // Asserted, not expected, because at() below would throw on an empty display order.
    ASSERT_EQ(plugin.catalogue.size(), 96u);
    EXPECT_EQ(plugin.displayOrder.at(0), 22);
    EXPECT_EQ(plugin.displayOrder.at(1), 3);
    EXPECT_EQ(settingsFilePath(), dir.path() + L"\\Glyphora.ini");

    plugin.settings.maxFavorites = 9;
    saveSettings();
    EXPECT_EQ(readFileBytes(iniPath()),
              "MaxFavorites=9\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=22,3\r\n");
    EXPECT_EQ(dir.listing(), L"Glyphora.ini"); // no temporary left behind
}

TEST_F(SettingsFileTest, MissingFileKeepsDefaultsAndBuildsTheCatalogue) {
    loadSettings();
    EXPECT_EQ(plugin.settings.maxFavorites, 5);
    EXPECT_TRUE(plugin.settings.autoShowOnNewTab);
    EXPECT_EQ(plugin.catalogue.size(), 96u);
    EXPECT_EQ(countFavorites(plugin.catalogue), 0);
    EXPECT_EQ(dir.listing(), L"");
}

TEST_F(SettingsFileTest, SaveThatCannotReplaceLeavesTheOldFileAndNoTemporary) {
    // Another program holds the file open without sharing: the rename must fail.
    ASSERT_TRUE(writeFileBytes(iniPath(), STORED));
    loadSettings();
    // Differs from the stored 3, so a save that got through would change the bytes.
    plugin.settings.maxFavorites = 8;
    // Share mode 0 refuses every other open, including the delete access needed to replace the
    // file.
    const HANDLE held =
        ::CreateFileW(iniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    saveSettings();
    ::CloseHandle(held);
    // Read after the handle is closed, since share mode 0 would refuse this read too.
    EXPECT_EQ(readFileBytes(iniPath()), STORED);
    EXPECT_EQ(dir.listing(), L"Glyphora.ini");
}

TEST_F(SettingsFileTest, SaveOntoADirectoryKeepsItAndLeavesNoTemporary) {
    ASSERT_TRUE(::CreateDirectoryW(iniPath().c_str(), nullptr));
    // The inner file shows that the directory was neither replaced nor emptied.
    ASSERT_TRUE(writeFileBytes(iniPath() + L"\\inside.txt", "keep"));
    saveSettings();
    EXPECT_EQ(readFileBytes(iniPath() + L"\\inside.txt"), "keep");
    EXPECT_EQ(dir.listing(), L"Glyphora.ini");
}

TEST_F(SettingsFileTest, UnusableDirectoryAnswersTouchNoFile) {
    // Where a careless path would land: the drive root and the working folder.
    const std::wstring rootFile = L"\\Glyphora.ini";
    wchar_t cwd[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, cwd);
    const struct {
        const wchar_t* label;
        std::wstring answer;
        bool fillWhole;
    } cases[] = {
        {L"empty", L"", false},
        {L"cut", dir.path() + L"\\", true},
    };
    for (const auto& c : cases) {
        // SetUp runs once per test, not per case. Without this reset the second case would find
        // the first one's 96 entries and prove nothing about its own load.
        plugin = PluginState{};
        plugin.nppData = host.nppData();
        host.configDir = c.answer;
        host.fillWholeConfigBuffer = c.fillWhole;
        EXPECT_EQ(settingsFilePath(), L"") << c.label;
        loadSettings();
        EXPECT_EQ(plugin.catalogue.size(), 96u);
        saveSettings();
        // An empty directory joined with "\Glyphora.ini" gives exactly this drive-root path, so
        // the empty answer must be caught before joining.
        EXPECT_EQ(::GetFileAttributesW(rootFile.c_str()), INVALID_FILE_ATTRIBUTES) << c.label;
        EXPECT_EQ(dir.listing(), L"") << c.label;
    }
    host.fillWholeConfigBuffer = false;
}

TEST_F(SettingsFileTest, MissingConfigDirectoryIsCreatedOnlyWhenItsParentExists) {
    // Portable installs name a plugins\Config folder that nobody has made yet.
    host.configDir = dir.file(L"Config");
    loadSettings();
    saveSettings();
    // The load found no file, so the defaults 5 and 1 are what gets written.
    EXPECT_EQ(readFileBytes(dir.file(L"Config\\Glyphora.ini")),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n");

    host.configDir = dir.file(L"missing\\Config");
    saveSettings();
    // Only the last folder level may be created; with its parent absent, the save must give up and
    // leave nothing behind.
    EXPECT_EQ(::GetFileAttributesW(dir.file(L"missing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(dir.listing(), L"Config");
}

} // namespace
} // namespace glyphora
