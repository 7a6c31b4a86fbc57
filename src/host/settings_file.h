// @file Glyphora.ini in the host's plug-in configuration directory: finding, reading, saving.
#pragma once

#include <string>
#include <string_view>

namespace glyphora {

inline constexpr wchar_t SETTINGS_FILE_NAME[] = L"Glyphora.ini";

// The file's full path, or empty when the host gave no usable directory.
std::wstring settingsFilePath();

// Builds the catalogue if needed and applies the file; a missing file changes nothing. A file
// that exists but cannot be read whole changes nothing either and is marked as not read.
void loadSettings();

// Reads the file again if it could not be read before, and applies it as at start-up; each
// dialog calls it as it opens, so settings held by another program at start-up are not lost.
// Returns whether it applied a file.
bool reloadSettingsIfUnread();

// Writes the whole file from memory. The old file is replaced only by a complete new one, and
// never while it exists without having been read. Temporaries left by ended processes go first.
void saveSettings();

// Replaces `target` with exactly `bytes` via a flushed temporary file in `directory`; on any
// failure the old file stays as it was and no temporary is left. Returns whether it replaced.
bool replaceFileContents(const std::wstring& directory, const std::wstring& target,
                         std::string_view bytes);

} // namespace glyphora
