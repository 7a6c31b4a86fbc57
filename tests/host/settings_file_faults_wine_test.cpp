// @file Glyphora.ini when the file system fails the shipped DLL: files it cannot read, reads and
// writes that fail halfway, long configuration paths, temporaries left by ended processes.
#include "support/combo_rows.h"
#include "support/dialog_actions.h"
#include "support/loaded_plugin.h"
#include "support/module_imports.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"
#include "ui/settings_dialog.h"
#include "win/win32_handle.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {
namespace {

using testing::clickButton;
using testing::findThreadWindow;
using testing::folderListing;
using testing::readFileBytes;
using testing::writeFileBytes;

const std::string STORED = "MaxFavorites=3\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=22,3\r\n";
// STORED as the module writes it back: newest first, as it was read, so the same bytes.
const std::string STORED_AS_SAVED = STORED;
const std::wstring STAR = L"\u2605 ";

// What the stand-ins do to the module's file calls; the defaults pass everything through.
struct FileFaults {
    DWORD readChunk = MAXDWORD;               // the most one ReadFile hands over
    int readsBeforeFailure = -1;              // ReadFile calls that succeed before the rest fail
    DWORD bytesBeforeWriteFailure = MAXDWORD; // WriteFile fails once this many are written
    bool hugeFileSize = false;                // GetFileSizeEx reports a size no memory holds
    // Paths from MAX_PATH on are refused unless in the "\\?\" form (CreateDirectoryW's limit is
    // 12 units lower), as on Windows without long-path support; Wine itself has no such limit.
    bool shortPathsOnly = false;
    int writeCalls = 0;
};

FileFaults faults;

// Sets the error that Windows gives for a path it will not take.
bool refusedAsTooLong(LPCWSTR path, std::size_t limit = MAX_PATH) {
    if (!faults.shortPathsOnly || path == nullptr) {
        return false;
    }
    const std::wstring_view text = path;
    if (text.size() < limit || text.starts_with(L"\\\\?\\")) {
        return false;
    }
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return true;
}

BOOL WINAPI faultyReadFile(HANDLE file, LPVOID buffer, DWORD wanted, LPDWORD read,
                           LPOVERLAPPED overlapped) {
    if (faults.readsBeforeFailure == 0) {
        ::SetLastError(ERROR_IO_DEVICE);
        return FALSE;
    }
    if (faults.readsBeforeFailure > 0) {
        --faults.readsBeforeFailure;
    }
    return ::ReadFile(file, buffer, std::min(wanted, faults.readChunk), read, overlapped);
}

BOOL WINAPI faultyWriteFile(HANDLE file, LPCVOID bytes, DWORD wanted, LPDWORD written,
                            LPOVERLAPPED overlapped) {
    ++faults.writeCalls;
    if (faults.bytesBeforeWriteFailure == MAXDWORD) {
        return ::WriteFile(file, bytes, wanted, written, overlapped);
    }
    // A full disk: what fits is written, then the call fails.
    const DWORD fits = std::min(wanted, faults.bytesBeforeWriteFailure);
    const BOOL wrote = ::WriteFile(file, bytes, fits, written, overlapped);
    faults.bytesBeforeWriteFailure -= fits;
    if (fits < wanted || !wrote) {
        ::SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI faultyGetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
    if (faults.hugeFileSize) {
        size->QuadPart = INT64_MAX;
        return TRUE;
    }
    return ::GetFileSizeEx(file, size);
}

HANDLE WINAPI faultyCreateFileW(LPCWSTR path, DWORD access, DWORD share,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                HANDLE templateFile) {
    if (refusedAsTooLong(path)) {
        return INVALID_HANDLE_VALUE;
    }
    return ::CreateFileW(path, access, share, security, disposition, flags, templateFile);
}

BOOL WINAPI faultyMoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    if (refusedAsTooLong(from) || refusedAsTooLong(to)) {
        return FALSE;
    }
    return ::MoveFileExW(from, to, flags);
}

BOOL WINAPI faultyDeleteFileW(LPCWSTR path) {
    return refusedAsTooLong(path) ? FALSE : ::DeleteFileW(path);
}

DWORD WINAPI faultyGetFileAttributesW(LPCWSTR path) {
    return refusedAsTooLong(path) ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(path);
}

BOOL WINAPI faultyCreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security) {
    return refusedAsTooLong(path, MAX_PATH - 12) ? FALSE : ::CreateDirectoryW(path, security);
}

HANDLE WINAPI faultyFindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW found) {
    return refusedAsTooLong(pattern) ? INVALID_HANDLE_VALUE : ::FindFirstFileW(pattern, found);
}

std::vector<testing::ImportReplacement> fileCallStandIns() {
    return {
        {"ReadFile", reinterpret_cast<void*>(faultyReadFile)},
        {"WriteFile", reinterpret_cast<void*>(faultyWriteFile)},
        {"GetFileSizeEx", reinterpret_cast<void*>(faultyGetFileSizeEx)},
        {"CreateFileW", reinterpret_cast<void*>(faultyCreateFileW)},
        {"MoveFileExW", reinterpret_cast<void*>(faultyMoveFileExW)},
        {"DeleteFileW", reinterpret_cast<void*>(faultyDeleteFileW)},
        {"GetFileAttributesW", reinterpret_cast<void*>(faultyGetFileAttributesW)},
        {"CreateDirectoryW", reinterpret_cast<void*>(faultyCreateDirectoryW)},
        {"FindFirstFileW", reinterpret_cast<void*>(faultyFindFirstFileW)},
    };
}

// The test's own file calls take every path in the "\\?\" form, so that they work on Windows too.
std::wstring anyLength(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

std::wstring joinedNames(std::vector<std::wstring> names) {
    std::sort(names.begin(), names.end());
    std::wstring joined;
    for (const std::wstring& name : names) {
        joined += (joined.empty() ? L"" : L"|") + name;
    }
    return joined;
}

// A copy of this test program, started suspended so that it never runs a line; ended on demand.
class IdleProcess {
  public:
    IdleProcess() {
        wchar_t program[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, program, MAX_PATH);
        std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                             nullptr, nullptr, &startup, &started)) {
            process_ = UniqueKernelObject(started.hProcess);
            thread_ = UniqueKernelObject(started.hThread);
            id_ = started.dwProcessId;
        }
    }
    ~IdleProcess() { end(); }
    IdleProcess(const IdleProcess&) = delete;
    IdleProcess& operator=(const IdleProcess&) = delete;

    bool started() const { return static_cast<bool>(process_); }
    DWORD id() const { return id_; }
    // Ended, but its handle is kept, so that its id is not handed to another process meanwhile.
    void end() {
        if (process_ && ::TerminateProcess(process_.get(), 0)) {
            ::WaitForSingleObject(process_.get(), 10'000);
        }
    }

  private:
    UniqueKernelObject process_;
    UniqueKernelObject thread_;
    DWORD id_ = 0;
};

std::wstring temporaryOf(DWORD process) {
    return L"Glyphora.ini." + std::to_wstring(process) + L".tmp";
}

class SettingsFileFaultsTest : public ::testing::Test {
  protected:
    testing::StandInHost host;
    testing::ScratchDir dir{L"glyphora-file-faults"};
    std::unique_ptr<testing::LoadedPlugin> plugin;
    std::unique_ptr<testing::ModuleImports> standIns;

    void SetUp() override {
        faults = FileFaults{};
        host.configDir = dir.path();
    }
    void TearDown() override { unload(); }

    std::wstring ini() const { return anyLength(host.configDir + L"\\Glyphora.ini"); }

    // A fresh load of the DLL with its file calls led through the stand-ins; setInfo not yet.
    void load() {
        unload();
        plugin = std::make_unique<testing::LoadedPlugin>();
        ASSERT_TRUE(plugin->loaded());
        standIns = std::make_unique<testing::ModuleImports>(plugin->module(), "kernel32.dll",
                                                            fileCallStandIns());
        ASSERT_TRUE(standIns->redirected());
    }
    void unload() {
        for (const HWND dialog : testing::threadWindows(DIALOG_CLASS)) {
            ::DestroyWindow(dialog);
        }
        // The table is put back while the module is still there to write into.
        standIns.reset();
        plugin.reset();
    }
    void start() { plugin->setInfo(host.nppData()); }

    HWND openSelection() {
        plugin->runCommand(SELECT_LANGUAGE_COMMAND);
        return findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
    }
    // Opens the selection dialog, ends it with OK and returns what the file then holds.
    std::optional<std::string> savedByOk() {
        const HWND dialog = openSelection();
        if (dialog == nullptr) {
            return std::nullopt;
        }
        clickButton(dialog, IDOK);
        return readFileBytes(ini());
    }

    static std::vector<std::wstring> favouriteRows(HWND dialog) {
        const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
        std::vector<std::wstring> rows;
        const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT row = 0; row < count; ++row) {
            std::wstring text = testing::comboRowText(combo, row);
            if (text.starts_with(STAR)) {
                rows.push_back(text);
            }
        }
        return rows;
    }

    // The maximum's row and the auto-show mark that the settings dialog shows; it is cancelled.
    std::pair<LRESULT, LRESULT> shownSettings() {
        std::pair<LRESULT, LRESULT> shown{-2, -2};
        testing::driveModal(
            [&] { plugin->runCommand(SETTINGS_COMMAND); }, SETTINGS_TITLE,
            [&](HWND dialog) {
                shown = {
                    ::SendMessageW(::GetDlgItem(dialog, IDC_MAXFAV_COMBO), CB_GETCURSEL, 0, 0),
                    ::SendMessageW(::GetDlgItem(dialog, IDC_AUTOSHOW_CHECK), BM_GETCHECK, 0, 0)};
                clickButton(dialog, IDC_SETTINGS_CANCEL);
            });
        return shown;
    }
};

TEST_F(SettingsFileFaultsTest, AFileUnreadableAtStartUpIsKeptAndReadOnceItCanBe) {
    struct Unreadable {
        const char* name;
        // Makes the file unreadable and returns what makes it readable again.
        std::function<std::function<void()>(const std::wstring& ini)> make;
    };
    const Unreadable cases[] = {
        {"held by another program that denies reading",
         [](const std::wstring& path) -> std::function<void()> {
             const HANDLE held =
                 ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
             EXPECT_NE(held, INVALID_HANDLE_VALUE);
             return [held] { ::CloseHandle(held); };
         }},
        {"a read that fails after part of the file",
         [](const std::wstring&) -> std::function<void()> {
             faults.readChunk = 16;
             faults.readsBeforeFailure = 2;
             return [] { faults = FileFaults{}; };
         }},
        {"a size that no memory holds",
         [](const std::wstring&) -> std::function<void()> {
             faults.hugeFileSize = true;
             return [] { faults = FileFaults{}; };
         }},
    };
    for (const Unreadable& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        ASSERT_TRUE(writeFileBytes(ini(), STORED));
        ASSERT_NO_FATAL_FAILURE(load());
        const std::function<void()> makeReadable = unreadable.make(ini());
        start();

        HWND dialog = openSelection();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(favouriteRows(dialog).empty()) << "a part of the file was applied";
        EXPECT_EQ(shownSettings(), (std::pair<LRESULT, LRESULT>{4, BST_CHECKED}));

        // Readable again, but the open dialog was made with the defaults: its OK must not save
        // them over the user's file.
        makeReadable();
        clickButton(dialog, IDC_FAVORITE_CHECK);
        clickButton(dialog, IDOK);
        EXPECT_EQ(readFileBytes(ini()), STORED) << "the unread file was replaced";
        EXPECT_EQ(dir.listing(), L"Glyphora.ini");

        // The next dialog reads it and shows what it holds; from then on OK saves.
        dialog = openSelection();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(favouriteRows(dialog),
                  (std::vector<std::wstring>{STAR + L"Python", STAR + L"C++"}));
        clickButton(dialog, IDOK);
        EXPECT_EQ(readFileBytes(ini()), STORED_AS_SAVED);
    }
}

TEST_F(SettingsFileFaultsTest, AWriteFailingHalfwayLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(writeFileBytes(ini(), STORED));
    ASSERT_NO_FATAL_FAILURE(load());
    start();
    HWND dialog = openSelection();
    ASSERT_NE(dialog, nullptr);
    clickButton(dialog, IDC_FAVORITE_CHECK); // unpins Python, the favourite on top
    faults.bytesBeforeWriteFailure = 10;
    clickButton(dialog, IDOK);
    EXPECT_GT(faults.writeCalls, 0) << "the save never wrote";
    EXPECT_EQ(readFileBytes(ini()), STORED);
    EXPECT_EQ(dir.listing(), L"Glyphora.ini") << "the half-written temporary was left";

    // Room again: the next save writes what memory still holds.
    faults = FileFaults{};
    EXPECT_EQ(savedByOk(), "MaxFavorites=3\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=3\r\n");
}

TEST_F(SettingsFileFaultsTest, ASaveRemovesTemporariesOfEndedProcessesOnly) {
    IdleProcess ended;
    IdleProcess running;
    ASSERT_TRUE(ended.started());
    ASSERT_TRUE(running.started());
    ended.end();
    const std::wstring others[] = {L"Glyphora.ini.x.tmp", temporaryOf(ended.id()) + L".bak"};
    for (const std::wstring& name :
         {temporaryOf(ended.id()), temporaryOf(running.id()), others[0], others[1]}) {
        ASSERT_TRUE(writeFileBytes(dir.file(name), "left"));
    }
    ASSERT_NO_FATAL_FAILURE(load());
    start();

    EXPECT_EQ(savedByOk(), "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n");
    EXPECT_EQ(dir.listing(),
              joinedNames({L"Glyphora.ini", temporaryOf(running.id()), others[0], others[1]}))
        << "only the ended process's temporary goes";
    EXPECT_EQ(readFileBytes(dir.file(temporaryOf(running.id()))), "left");

    running.end();
    savedByOk();
    EXPECT_EQ(dir.listing(), joinedNames({L"Glyphora.ini", others[0], others[1]}));
}

TEST_F(SettingsFileFaultsTest, LongConfigurationPathsAreReadAndSaved) {
    const struct {
        const char* name;
        const wchar_t* parent; // a folder of its own in the scratch folder
        std::size_t folderLength;
        bool folderExists;
    } cases[] = {
        // Glyphora.ini fits under MAX_PATH, its save's temporary does not.
        {"only the temporary is long", L"a", 240, true},
        // The host's answer has room for 259 units and its NUL.
        {"the file itself is long", L"b", 259, true},
        // Portable installs: the folder is made by the first save, past CreateDirectoryW's limit.
        {"the folder to make is long", L"c", 250, false},
    };
    faults.shortPathsOnly = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring parent = dir.file(c.parent);
        ASSERT_TRUE(::CreateDirectoryW(anyLength(parent).c_str(), nullptr));
        host.configDir = parent + L"\\" + std::wstring(c.folderLength - parent.size() - 1, L'd');
        ASSERT_EQ(host.configDir.size(), c.folderLength);
        if (c.folderExists) {
            ASSERT_TRUE(::CreateDirectoryW(anyLength(host.configDir).c_str(), nullptr));
            ASSERT_TRUE(writeFileBytes(ini(), STORED));
        }
        ASSERT_NO_FATAL_FAILURE(load());
        start();
        EXPECT_EQ(savedByOk(), c.folderExists
                                   ? STORED_AS_SAVED
                                   : "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n");
        EXPECT_EQ(folderListing(anyLength(host.configDir)), L"Glyphora.ini");
    }
}

} // namespace
} // namespace glyphora
