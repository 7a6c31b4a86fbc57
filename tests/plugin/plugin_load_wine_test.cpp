// @file The shipped DLL as the editor sees it: loading, exports and the command table.
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace glyphora {
namespace {

using testing::LoadedPlugin;
using testing::ScratchDir;
using testing::StandInHost;

TEST(PluginLoadTest, LoadsWithLoadLibraryAndResolvesEveryExport) {
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.loaded()) << "error " << ::GetLastError();
    EXPECT_EQ(plugin.isUnicode(), TRUE);
    EXPECT_EQ(std::wstring(plugin.getName()), L"Glyphora");
}

TEST(PluginLoadTest, CommandTableIsFilledBySetInfo) {
    StandInHost host;
    ScratchDir dir(L"glyphora-load");
    host.configDir = dir.path();
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.loaded());

    int count = -1;
    const FuncItem* before = plugin.getFuncsArray(&count);
    EXPECT_EQ(count, COMMAND_TABLE_SIZE);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(before[i]._pFunc, nullptr) << "filled before setInfo";
    }

    plugin.setInfo(host.nppData());
    const FuncItem* items = plugin.getFuncsArray(&count);
    const auto& names = ENGLISH_COMMAND_NAMES;
    ASSERT_EQ(count, static_cast<int>(std::size(names)));
    ASSERT_EQ(count, COMMAND_TABLE_SIZE);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(items[i]._itemName), names[i]);
        EXPECT_EQ(items[i]._pFunc == nullptr, *names[i] == L'\0');
        EXPECT_EQ(items[i]._cmdID, 0);
        EXPECT_FALSE(items[i]._init2Check);
        // No default shortcut: the user gives one in the editor's Shortcut Mapper.
        EXPECT_EQ(items[i]._pShKey, nullptr);
    }
    // Each command runs its own function.
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (items[i]._pFunc != nullptr) {
                EXPECT_NE(items[i]._pFunc, items[j]._pFunc) << i << " and " << j;
            }
        }
    }
    // setInfo reads the settings: it asks the host for the configuration directory once.
    EXPECT_EQ(host.messages, std::vector<UINT>{NPPM_GETPLUGINSCONFIGDIR});
}

TEST(PluginLoadTest, ProcessAttachSendsNothingAndMessageProcAnswersZero) {
    // Created before the DLL is loaded, so that a message sent during process attach would be
    // recorded.
    StandInHost host;
    LoadedPlugin plugin;
    ASSERT_TRUE(plugin.loaded());
    EXPECT_TRUE(host.messages.empty());
    for (const UINT message : {0u, 1u, static_cast<UINT>(WM_USER), 2030u, 0xFFFFFFFFu}) {
        EXPECT_EQ(plugin.messageProc(message, 1, 2), 0);
    }
    // A null notification must be tolerated, here even before setInfo has handed over the host's
    // handles.
    plugin.beNotified(nullptr);
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
} // namespace glyphora
