// @file Glyphora.ini in the host's plug-in configuration directory: finding, reading, saving.
#pragma once

#include <string>
#include <string_view>

namespace glyphora {

inline constexpr wchar_t SETTINGS_FILE_NAME[] = L"Glyphora.ini";

// The file's full path, or empty when the host gave no usable directory.
std::wstring settingsFilePath();

// Builds the catalogue if needed and applies the file; a missing file changes nothing.
void loadSettings();

// Writes the whole file from memory. The old file is replaced only by a complete new one.
void saveSettings();

// Replaces `target` with exactly `bytes` via a flushed temporary file in `directory`; on any
// failure the old file stays as it was and no temporary is left. Returns whether it replaced.
bool replaceFileContents(const std::wstring& directory, const std::wstring& target,
                         std::string_view bytes);

} // namespace glyphora
