// @file Reading and saving Glyphora.ini through Win32 files opened by their UTF-16 paths.
#include "host/settings_file.h"

#include "host/host_messages.h"
#include "host/plugin_state.h"
#include "host/win32_handle.h"
#include "model/settings.h"

#include <windows.h>

#include <optional>
#include <string>

namespace glyphora {
namespace {

std::optional<std::string> readWholeFile(const std::wstring& path) {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    }
    char chunk[64 * 1024];
    DWORD read = 0;
    while (::ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    return bytes;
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
    if (::GetFileAttributesW(directory.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ::CreateDirectoryW(directory.c_str(), nullptr);
    }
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
    const std::optional<std::string> bytes =
        path.empty() ? std::nullopt : readWholeFile(path);
    if (plugin.catalogue.empty()) {
        buildCatalogue(plugin.catalogue);
    }
    if (bytes) {
        applySettingsContent(parseSettingsText(*bytes), plugin.settings, plugin.catalogue,
                             plugin.displayOrder);
    }
}

void saveSettings() {
    const std::wstring dir = hostPluginConfigDir();
    if (dir.empty()) {
        return;
    }
    ensureDirectoryExists(dir);
    replaceFileContents(dir, dir + L'\\' + SETTINGS_FILE_NAME,
                        formatSettingsText(plugin.settings, plugin.catalogue));
}

bool replaceFileContents(const std::wstring& directory, const std::wstring& target,
                         std::string_view bytes) {
    const std::wstring temporary = directory + L"\\Glyphora.ini." +
                                   std::to_wstring(::GetCurrentProcessId()) + L".tmp";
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
    if (written && ::MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    ::DeleteFileW(temporary.c_str());
    return false;
}

} // namespace glyphora
