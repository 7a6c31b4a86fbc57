// @file Long-path forms and the names of the save's temporaries.
#include "core/settings_paths.h"

#include <vector>

namespace glyphora {
namespace {

// Puts long absolute paths into the "\\?\" form, and builds and recognises the names of a save's
// temporary files. normalParts cuts a path into parts and settles "." and "..", and joined sets
// them behind the prefix for a drive or a share. temporaryFileName and temporaryFileProcess are
// the two directions of one pattern and share its head and tail; TEMPORARY_FILE_PATTERN in the
// header spells it out separately and has to change with them.
constexpr std::u16string_view EXTENDED_PREFIX = u"\\\\?\\";
constexpr std::u16string_view EXTENDED_UNC_PREFIX = u"\\\\?\\UNC\\";
constexpr std::u16string_view DEVICE_PREFIX = u"\\\\.\\";
constexpr std::u16string_view TEMPORARY_HEAD = u"Glyphora.ini.";
constexpr std::u16string_view TEMPORARY_TAIL = u".tmp";

bool isSeparator(char16_t unit) {
    return unit == u'\\' || unit == u'/';
}

bool isDriveLetter(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

// The parts of `path` between separators, with "." and empty parts dropped and ".." applied.
// The first `fixed` parts (the drive, or the server and share) are never dropped by "..".
std::vector<std::u16string_view> normalParts(std::u16string_view path, std::size_t fixed) {
    // The parts are views into `path` and last only as long as its text.
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) {
            ++end;
        }
        const std::u16string_view part = path.substr(start, end - start);
        if (part == u"..") {
            // With `fixed` 1, "C:\a\..\..\b" drops "a" at the first ".." and ignores the second,
            // leaving "C:" and "b".
            if (parts.size() > fixed) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

std::u16string joined(std::u16string_view prefix, const std::vector<std::u16string_view>& parts) {
    std::u16string result(prefix);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += u'\\';
        }
        result += parts[i];
    }
    return result;
}

} // namespace

std::u16string longPathForm(std::u16string_view path, std::size_t limit) {
    // EXTENDED_UNC_PREFIX begins with EXTENDED_PREFIX, so this test covers both forms.
    if (path.size() < limit || path.starts_with(EXTENDED_PREFIX) ||
        path.starts_with(DEVICE_PREFIX)) {
        return std::u16string(path);
    }
    if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == u':' && isSeparator(path[2])) {
        std::vector<std::u16string_view> parts = normalParts(path, 1);
        // A bare drive needs its backslash: "\\?\C:" names the volume, not its root folder.
        return parts.size() == 1 ? joined(EXTENDED_PREFIX, parts) + u'\\'
                                 : joined(EXTENDED_PREFIX, parts);
    }
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        // Without its two leading separators the path starts with server and share, the two fixed
        // parts: "\\srv\share\a" becomes "\\?\UNC\srv\share\a".
        const std::vector<std::u16string_view> parts = normalParts(path.substr(2), 2);
        if (parts.size() >= 2) {
            return joined(EXTENDED_UNC_PREFIX, parts);
        }
    }
    // Relative to the working folder or to the current drive: not ours to resolve.
    return std::u16string(path);
}

std::u16string temporaryFileName(std::uint32_t processId) {
    std::u16string name(TEMPORARY_HEAD);
    const std::string digits = std::to_string(processId);
    name.append(digits.begin(), digits.end());
    name += TEMPORARY_TAIL;
    return name;
}

std::optional<std::uint32_t> temporaryFileProcess(std::u16string_view name) {
    // The length test asks for at least one digit and keeps the subtraction below from wrapping:
    // "Glyphora.ini.tmp" has both head and tail, but they share a dot.
    if (name.size() <= TEMPORARY_HEAD.size() + TEMPORARY_TAIL.size() ||
        !name.starts_with(TEMPORARY_HEAD) || !name.ends_with(TEMPORARY_TAIL)) {
        return std::nullopt;
    }
    const std::u16string_view digits = name.substr(
        TEMPORARY_HEAD.size(), name.size() - TEMPORARY_HEAD.size() - TEMPORARY_TAIL.size());
    // The largest 32-bit number, 4294967295, has ten digits. Ten digits cannot overflow the 64-bit
    // value, so one range test after the loop is enough.
    if (digits.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char16_t unit : digits) {
        if (unit < u'0' || unit > u'9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(unit - u'0');
    }
    if (value > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace glyphora
