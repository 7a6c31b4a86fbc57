// @file Reading and saving Glyphora.ini through Win32 files opened by their UTF-16 paths.
#include "host/settings_file.h"
#include "win/wide_text.h"

#include "core/settings.h"
#include "core/settings_paths.h"
#include "host/host_messages.h"
#include "host/plugin_state.h"
#include "win/win32_handle.h"

#include <windows.h>

#include <optional>
#include <string>

namespace glyphora {
namespace {

enum class ReadOutcome { Read, NoFile, Unreadable };

struct FileRead {
    ReadOutcome outcome;
    std::string bytes;
};

struct FindTraits {
    using Handle = HANDLE;
    static Handle invalid() { return INVALID_HANDLE_VALUE; }
    static void release(Handle handle) { ::FindClose(handle); }
};
using UniqueFind = UniqueHandle<FindTraits>;

// Configuration folders can be deep; without long-path support a Win32 file call refuses a path
// from MAX_PATH on unless it has the "\\?\" form.
std::wstring reachable(const std::wstring& path, std::size_t limit = FILE_PATH_LIMIT) {
    return toWide(longPathForm(fromWide(path), limit));
}

bool isNoFileError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

FileRead readWholeFile(const std::wstring& path) noexcept {
    const HANDLE opened = ::CreateFileW(reachable(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD openError = ::GetLastError();
    const UniqueFile file(opened);
    if (!file) {
        // Held by another program, denied, or a folder in its place: it is there, just not ours.
        return {isNoFileError(openError) ? ReadOutcome::NoFile : ReadOutcome::Unreadable, {}};
    }
    // A corrupt or huge size, or a file larger than memory, fails here like any other read.
    try {
        std::string bytes;
        LARGE_INTEGER size{};
        if (::GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
            bytes.reserve(static_cast<std::size_t>(size.QuadPart));
        }
        char chunk[64 * 1024];
        for (;;) {
            DWORD read = 0;
            if (!::ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr)) {
                // What came before the failure is not the whole file.
                return {ReadOutcome::Unreadable, {}};
            }
            if (read == 0) {
                return {ReadOutcome::Read, std::move(bytes)};
            }
            bytes.append(chunk, read);
        }
    } catch (...) {
        return {ReadOutcome::Unreadable, {}};
    }
}

// Whether a save may write `target`: it has been read, or it is not there (any more).
bool mayReplace(const std::wstring& target) {
    if (!plugin.settingsUnread) {
        return true;
    }
    return ::GetFileAttributesW(reachable(target).c_str()) == INVALID_FILE_ATTRIBUTES &&
           isNoFileError(::GetLastError());
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), wanted, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// In portable installs the host names a directory that it never creates. Only that last
// component is made: CreateDirectoryW fails when its parent is missing.
void ensureDirectoryExists(const std::wstring& directory) {
    if (::GetFileAttributesW(reachable(directory).c_str()) == INVALID_FILE_ATTRIBUTES) {
        ::CreateDirectoryW(reachable(directory, DIRECTORY_PATH_LIMIT).c_str(), nullptr);
    }
}

// Whether process `id` may still be writing its temporary. Only "no such process" says no: a
// process of another user cannot be opened (access denied) but runs all the same.
bool processMayBeRunning(DWORD id) {
    const UniqueKernelObject process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process) {
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD exitCode = 0;
    return !::GetExitCodeProcess(process.get(), &exitCode) || exitCode == STILL_ACTIVE;
}

// A save killed between writing its temporary and the rename leaves the temporary behind.
void removeAbandonedTemporaries(const std::wstring& directory) {
    const std::wstring pattern = directory + L'\\' + toWide(TEMPORARY_FILE_PATTERN);
    WIN32_FIND_DATAW found{};
    const UniqueFind search(::FindFirstFileW(reachable(pattern).c_str(), &found));
    if (!search) {
        return;
    }
    do {
        const std::wstring_view name = found.cFileName;
        const std::optional<std::uint32_t> owner = temporaryFileProcess(fromWide(name));
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !owner ||
            *owner == ::GetCurrentProcessId() || processMayBeRunning(*owner)) {
            continue;
        }
        ::DeleteFileW(reachable(directory + L'\\' + found.cFileName).c_str());
    } while (::FindNextFileW(search.get(), &found));
}

} // namespace

std::wstring settingsFilePath() {
    const std::wstring dir = hostPluginConfigDir();
    if (dir.empty()) {
        return {};
    }
    return dir + L'\\' + SETTINGS_FILE_NAME;
}

void loadSettings() {
    const std::wstring path = settingsFilePath();
    const FileRead file = path.empty() ? FileRead{ReadOutcome::NoFile, {}} : readWholeFile(path);
    if (plugin.catalogue.empty()) {
        buildCatalogue(plugin.catalogue);
    }
    plugin.settingsUnread = file.outcome == ReadOutcome::Unreadable;
    if (file.outcome == ReadOutcome::Read) {
        applySettingsContent(parseSettingsText(file.bytes), plugin.settings, plugin.catalogue,
                             plugin.displayOrder);
    }
}

bool reloadSettingsIfUnread() {
    if (!plugin.settingsUnread) {
        return false;
    }
    loadSettings();
    return !plugin.settingsUnread;
}

void saveSettings() {
    const std::wstring dir = hostPluginConfigDir();
    if (dir.empty()) {
        return;
    }
    const std::wstring target = dir + L'\\' + SETTINGS_FILE_NAME;
    if (!mayReplace(target)) {
        return;
    }
    ensureDirectoryExists(dir);
    removeAbandonedTemporaries(dir);
    if (replaceFileContents(dir, target, formatSettingsText(plugin.settings, plugin.catalogue))) {
        plugin.settingsUnread = false;
    }
}

bool replaceFileContents(const std::wstring& directory, const std::wstring& target,
                         std::string_view bytes) {
    const std::u16string name = temporaryFileName(::GetCurrentProcessId());
    const std::wstring temporary = reachable(directory + L'\\' + toWide(name));
    bool written = false;
    {
        UniqueFile file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            return false;
        }
        // Flushed before the rename, so a crash leaves either the old file or the whole new one.
        written = writeAll(file.get(), bytes) && ::FlushFileBuffers(file.get());
    }
    if (written && ::MoveFileExW(temporary.c_str(), reachable(target).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    ::DeleteFileW(temporary.c_str());
    return false;
}

} // namespace glyphora
