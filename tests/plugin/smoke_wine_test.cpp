// @file The shipped DLL's main paths in the stand-in host, short enough for an emulated CPU:
// loading, the menu, the dialog filled and confirmed, the settings written and read back, the
// other two commands, unloading, and unloading after the module caught an exception. Ends with
// "<cpu>: N passed, M failed".
#include "stand_in_host/host_app.h"
#include "stand_in_host/host_script.h"
#include "support/combo_rows.h"
#include "support/loaded_plugin.h"
#include "support/module_imports.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"
#include "win/win32_handle.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace glyphora::standin {
namespace {

using glyphora::testing::findThreadWindow;
using glyphora::testing::readFileBytes;
using glyphora::testing::ScratchDir;
using glyphora::testing::writeFileBytes;

constexpr std::wstring_view UNLOAD_AFTER_EXCEPTION = L"--unload-after-exception";
const std::wstring STAR = L"\u2605 ";
constexpr std::int32_t PYTHON = 22;

bool moduleLoaded() {
    return ::GetModuleHandleW(L"Glyphora.dll") != nullptr;
}

class SmokeTest : public ::testing::Test {
  protected:
    ScratchDir config{L"glyphora-smoke"};
    std::unique_ptr<HostApp> host;

    void start() {
        host = std::make_unique<HostApp>(HostOptions{config.path(), L"", {L"notes.txt"}, ""});
        ASSERT_TRUE(host->start()) << (host->log().empty() ? L"" : host->log().back());
    }

    // Plays script lines through the host's own loop (and the dialogs' loops) until they have
    // all run; a step that fails ends the host with exit code 1.
    bool play(const wchar_t* lines) {
        const Script script = parseScript(lines);
        EXPECT_EQ(script.error, L"");
        host->playScript(script.steps);
        const bool played =
            host->runUntil([&] { return host->scriptFinished() || host->quit(); }, 20000) &&
            host->exitCode() == 0;
        if (!played) {
            for (const std::wstring& line : host->log()) {
                std::fwprintf(stderr, L"host: %ls\n", line.c_str());
            }
        }
        return played;
    }

    void exitHost() {
        host->exit();
        EXPECT_EQ(host->run(), 0);
        host.reset();
    }
};

TEST_F(SmokeTest, LoadsAndListsItsCommandsInThePluginsMenu) {
    start();
    EXPECT_TRUE(moduleLoaded());
    const HMENU glyphora = ::GetSubMenu(::GetSubMenu(host->menuBar(), 2), 0);
    ASSERT_NE(glyphora, nullptr);
    ASSERT_EQ(::GetMenuItemCount(glyphora), 11);
    // The first and the last two; the others are told in the plug-in's own tests.
    const std::pair<UINT, const wchar_t*> names[] = {
        {0, L"Select Language"}, {9, L"Settings"}, {10, L"About"}};
    for (const auto& [position, name] : names) {
        wchar_t text[64] = {};
        ::GetMenuStringW(glyphora, position, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, name);
    }
    exitHost();
}

TEST_F(SmokeTest, DialogAppliesTheLanguageAndItsFavouriteIsReadBackOnTheNextStart) {
    start();
    ASSERT_TRUE(play(L"command Select Language\nchoose Python\nclick Favorite\nclick OK"));
    EXPECT_EQ(findThreadWindow(L"#32770", L"Select Language"), nullptr);
    EXPECT_EQ(host->tabs().open[host->tabs().current].langId, PYTHON);
    EXPECT_EQ(host->statusText(0), L"Python");
    const std::optional<std::string> written = readFileBytes(config.file(L"Glyphora.ini"));
    ASSERT_TRUE(written.has_value());
    EXPECT_NE(written->find("FavoriteIDs=22\r\n"), std::string::npos) << *written;
    exitHost();

    // A new host loads the DLL again, which reads the file: Python is pinned on top.
    start();
    std::wstring firstRow;
    host->playScript(parseScript(L"command Select Language").steps);
    ASSERT_TRUE(host->runUntil([&] {
        const HWND dialog = findThreadWindow(L"#32770", L"Select Language");
        if (dialog == nullptr) {
            return false;
        }
        firstRow = testing::comboRowText(::GetDlgItem(dialog, IDC_LANG_COMBO), 0);
        return true;
    }));
    EXPECT_EQ(firstRow, STAR + L"Python");
    ASSERT_TRUE(play(L"click Cancel"));
    exitHost();
}

TEST_F(SmokeTest, SettingsAndAboutOpenAndClose) {
    start();
    // Each click waits for its button: the dialog's, once it has opened.
    ASSERT_TRUE(play(L"command Settings\nclick Cancel\ncommand About\nclick OK"));
    EXPECT_EQ(findThreadWindow(L"#32770", L"Glyphora Settings"), nullptr);
    EXPECT_EQ(findThreadWindow(L"#32770", L"About Glyphora"), nullptr);
    exitHost();
}

TEST_F(SmokeTest, UnloadsWhenTheHostEnds) {
    start();
    ASSERT_TRUE(moduleLoaded());
    exitHost();
    EXPECT_FALSE(moduleLoaded());
}

// GetFileSizeEx answers a size no memory holds: the module's read of its settings reserves that
// much, which throws, and the module catches it.
bool reportedHugeSize = false;
BOOL WINAPI hugeFileSize(HANDLE, PLARGE_INTEGER size) {
    reportedHugeSize = true;
    size->QuadPart = INT64_MAX;
    return TRUE;
}

// The child's part: the shipped DLL throws and catches, is freed, and the process ends. A C++
// runtime that left a per-thread destructor registered inside the freed DLL crashes here, when
// the process ends; the exit code tells the parent.
int unloadAfterException(const std::wstring& configDir) {
    testing::StandInHost host;
    host.configDir = configDir;
    {
        testing::LoadedPlugin plugin;
        if (!plugin.loaded()) {
            return 2;
        }
        const testing::ModuleImports imports(
            plugin.module(), "kernel32.dll",
            {{"GetFileSizeEx", reinterpret_cast<void*>(hugeFileSize)}});
        if (!imports.redirected()) {
            return 3;
        }
        plugin.setInfo(host.nppData()); // reads Glyphora.ini
        if (!reportedHugeSize) {
            return 4;
        }
    }
    return moduleLoaded() ? 5 : 0;
}

TEST(SmokeUnloadTest, ProcessEndsCleanlyAfterTheModuleCaughtAnExceptionAndWasFreed) {
    const ScratchDir config{L"glyphora-smoke-unload"};
    ASSERT_TRUE(writeFileBytes(config.file(L"Glyphora.ini"), "MaxFavorites=3\r\n"));
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " +
                               std::wstring(UNLOAD_AFTER_EXCEPTION) + L" \"" + config.path() +
                               L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(::CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &child));
    const UniqueKernelObject process(child.hProcess);
    const UniqueKernelObject thread(child.hThread);
    ASSERT_EQ(::WaitForSingleObject(process.get(), 120000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ASSERT_TRUE(::GetExitCodeProcess(process.get(), &exitCode));
    // 2: no DLL, 3: its import not found, 4: it never read the file, 5: still loaded; a crash
    // gives an exception code such as 0xC0000005.
    EXPECT_EQ(exitCode, 0u) << std::hex << "0x" << exitCode;
}

// "<cpu>: N passed, M failed" at the end, for the scripts that run this suite on its own.
class ClosingLine final : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& run) override {
        std::printf("%s: %d passed, %d failed\n", GLYPHORA_ARCH_NAME, run.successful_test_count(),
                    run.failed_test_count());
        std::fflush(stdout);
    }
};

} // namespace
} // namespace glyphora::standin

// A narrow main with the arguments read as UTF-16: the ARM64 toolchain has no wide entry point.
int main(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide != nullptr && count == 3 && wide[1] == glyphora::standin::UNLOAD_AFTER_EXCEPTION) {
        const std::wstring configDir = wide[2];
        ::LocalFree(wide);
        return glyphora::standin::unloadAfterException(configDir);
    }
    ::LocalFree(wide);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new glyphora::standin::ClosingLine);
    return RUN_ALL_TESTS();
}
