// @file The names people type for the host's built-in languages: their common names and file
// extensions, and which languages are the most used.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace glyphora {

struct LanguageAliases {
    std::u16string_view name; // the host's name of the language
    // Small ASCII letters and digits, two or more; none is another language's too.
    std::span<const std::u16string_view> aliases;
};

// Every language with a name people type for it, or one that many people use; the most used first.
std::span<const LanguageAliases> languageAliasTable();

// The place of the language named `name` in that table, or -1 when it has none there.
std::int32_t aliasRank(std::u16string_view name);

// Whether `typed` (folded to small letters) is one of the aliases of the language named `name`.
bool isAliasOf(std::u16string_view name, std::u16string_view typed);

} // namespace glyphora
