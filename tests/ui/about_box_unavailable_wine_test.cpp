// @file The About command in a process without the common controls: the module still loads,
// and the command shows nothing and returns.
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "support/timer_script.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace glyphora {
namespace {

using testing::LoadedPlugin;
using testing::ScratchDir;
using testing::StandInHost;
using testing::threadWindows;
using testing::TimerScript;

TEST(AboutBoxUnavailableTest, LoadsAndShowsNothingWithoutCommonControls) {
    ASSERT_EQ(::GetModuleHandleW(L"comctl32.dll"), nullptr)
        << "this program must run without the common controls";
    StandInHost host;
    ScratchDir dir(L"glyphora-about-unavailable");
    host.configDir = dir.path();
    LoadedPlugin module;
    ASSERT_TRUE(module.loaded()) << "error " << ::GetLastError();
    EXPECT_EQ(::GetModuleHandleW(L"comctl32.dll"), nullptr) << "the module pulled them in";
    module.setInfo(host.nppData());

    // A box shown would run its own loop: this would note it there and close it.
    std::size_t dialogsSeen = 0;
    TimerScript script({[&] {
        const std::vector<HWND> dialogs = threadWindows(DIALOG_CLASS);
        dialogsSeen = dialogs.size();
        for (const HWND dialog : dialogs) {
            ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        }
        return dialogsSeen > 0;
    }});
    module.runCommand(ABOUT_COMMAND);
    EXPECT_EQ(dialogsSeen, 0u);
    EXPECT_TRUE(threadWindows(DIALOG_CLASS).empty());
}

} // namespace
} // namespace glyphora
