// @file Path arithmetic for Glyphora.ini and its save's temporaries, free of any Win32 call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

// MAX_PATH: a file function refuses a path of this many units or more unless it has the "\\?\"
// form. CreateDirectoryW keeps 12 units for an 8.3 name inside the new folder.
inline constexpr std::size_t FILE_PATH_LIMIT = 260;
inline constexpr std::size_t DIRECTORY_PATH_LIMIT = FILE_PATH_LIMIT - 12;

// `path` as the file functions take it at any length: an absolute path (drive or UNC) of `limit`
// units or more gets the "\\?\" form, made normal first because that form is taken literally
// ("/" becomes "\", "." and empty parts go, ".." drops the part before it but never the drive
// or the share). Shorter paths, relative ones and those already in a device form stay as given.
std::u16string longPathForm(std::u16string_view path, std::size_t limit);

// What FindFirstFileW is given to list the save's temporaries in the configuration directory.
inline constexpr std::u16string_view TEMPORARY_FILE_PATTERN = u"Glyphora.ini.*.tmp";

// "Glyphora.ini.<process id>.tmp": the file a save writes before it takes the old one's place.
std::u16string temporaryFileName(std::uint32_t processId);

// The process id in a name of exactly that pattern (decimal, no sign, within 32 bits); nothing
// for any other name, so that no file but a save's temporary is ever taken for one.
std::optional<std::uint32_t> temporaryFileProcess(std::u16string_view name);

} // namespace glyphora
