// @file Small byte-level helpers for reading a text line by line without allocating.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glyphora::detect {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f';
}
constexpr bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isIdentifierByte(char c) {
    return isAsciiAlpha(c) || isAsciiDigit(c) || c == '_';
}

constexpr std::string_view trimStart(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) {
        ++i;
    }
    return s.substr(i);
}

constexpr std::string_view trimEnd(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1])) {
        --n;
    }
    return s.substr(0, n);
}

constexpr std::string_view trim(std::string_view s) {
    return trimEnd(trimStart(s));
}

// A loop, not memcmp: the prefixes are short, most lines fail at the first byte, and a library
// call costs more than the comparison.
constexpr bool startsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (s[i] != prefix[i]) {
            return false;
        }
    }
    return true;
}

// `prefix` is lower-case ASCII.
constexpr bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (asciiLower(s[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

constexpr bool equalsNoCase(std::string_view s, std::string_view lower) {
    return s.size() == lower.size() && startsWithNoCase(s, lower);
}

// The searches below add the bytes they read to `steps`: a rule that searched the whole text once
// per line would show there as quadratic.

// `needle` is lower-case ASCII and short, so this stays linear in `s`.
constexpr bool containsNoCase(std::string_view s, std::string_view needle, std::uint64_t& steps) {
    if (needle.empty()) {
        return true;
    }
    // A letter's two cases differ in bit 0x20 alone: setting it finds both with one compare (and
    // a few bytes that are not letters, which startsWithNoCase then turns down).
    const char first = isAsciiAlpha(needle[0]) ? static_cast<char>(needle[0] | 0x20) : needle[0];
    const char mask = isAsciiAlpha(needle[0]) ? 0x20 : 0;
    for (std::size_t i = 0; i + needle.size() <= s.size(); ++i) {
        if (static_cast<char>(s[i] | mask) == first && startsWithNoCase(s.substr(i), needle)) {
            steps += i + needle.size();
            return true;
        }
    }
    steps += s.size();
    return false;
}

// s.find(needle, from): in a loop of searches each adds the bytes it read, so that a loop that
// searched from the start again would show.
constexpr std::size_t findFrom(std::string_view s, std::string_view needle, std::size_t from,
                               std::uint64_t& steps) {
    const std::size_t at = s.find(needle, from);
    const std::size_t end = at == std::string_view::npos ? s.size() : at + needle.size();
    steps += end > from ? end - from : 0;
    return at;
}

constexpr std::size_t findFrom(std::string_view s, char c, std::size_t from, std::uint64_t& steps) {
    const std::size_t at = s.find(c, from);
    const std::size_t end = at == std::string_view::npos ? s.size() : at + 1;
    steps += end > from ? end - from : 0;
    return at;
}

constexpr bool contains(std::string_view s, std::string_view needle, std::uint64_t& steps) {
    return findFrom(s, needle, 0, steps) != std::string_view::npos;
}

namespace ascii_set_detail {

// Each byte's bit in an AsciiSet: one per ASCII punctuation byte and blank, one per letter for
// both its cases, one for all digits, none for control and non-ASCII bytes.
inline constexpr auto BYTE_BITS = [] {
    std::array<std::uint64_t, 256> bits{};
    unsigned next = 0;
    for (std::size_t b = 0; b < 128; ++b) {
        const auto c = static_cast<char>(b);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' ||
            (c > ' ' && c < 0x7F && !isAsciiAlpha(c) && !isAsciiDigit(c))) {
            bits[b] = std::uint64_t{1} << next++;
        }
    }
    const std::uint64_t digits = std::uint64_t{1} << next++;
    for (char c = '0'; c <= '9'; ++c) {
        bits[static_cast<unsigned char>(c)] = digits;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        bits[static_cast<unsigned char>(c)] = std::uint64_t{1} << next;
        bits[static_cast<unsigned char>(c - 32)] = std::uint64_t{1} << next++;
    }
    return next <= 64 ? bits : std::array<std::uint64_t, 256>{};
}();
static_assert(BYTE_BITS['~'] != 0, "every kind of byte has a bit of the 64");

} // namespace ascii_set_detail

// Which kinds of ASCII bytes a line has (each punctuation byte and blank, each letter in either
// case, any digit), made in one pass, after which a search for a needle with a byte the line
// lacks costs nothing. Most lines lack some byte of most needles. A set may hold a byte the line
// has only in the other case: `has` and `hasAll` are for ruling needles out.
class AsciiSet {
  public:
    constexpr AsciiSet() = default;

    explicit constexpr AsciiSet(std::string_view s) {
        // A table look-up per byte: no branch for text that mixes letters and punctuation.
        for (const char c : s) {
            bits_ |= ascii_set_detail::BYTE_BITS[static_cast<unsigned char>(c)];
        }
    }

    constexpr bool has(char c) const {
        return (bits_ & ascii_set_detail::BYTE_BITS[static_cast<unsigned char>(c)]) != 0;
    }

    constexpr bool hasAll(const AsciiSet& other) const {
        return (bits_ & other.bits_) == other.bits_;
    }

  private:
    std::uint64_t bits_ = 0;
};

// A needle of the searches below, with its set of bytes made when the program is compiled.
struct Needle {
    // Implicit, so that a string literal is a Needle at the call.
    consteval Needle(const char* literal)
        : text(literal), bytes(text), anchor(text.find_first_of("!\"#$%&()*+/:;<=>?@[\\]^`{|}~")) {}

    std::string_view text;
    AsciiSet bytes;
    // The needle's first punctuation byte, rarer in text than its letters, or npos.
    std::size_t anchor;
};

// Whether every byte of `needle` is in `bytes`: a line that lacks one of them cannot contain it.
constexpr bool hasAll(const AsciiSet& bytes, const Needle& needle) {
    return bytes.hasAll(needle.bytes);
}

// contains(s, needle), where `bytes` is AsciiSet(s); a search the set rules out reads nothing.
constexpr bool contains(const AsciiSet& bytes, std::string_view s, const Needle& needle,
                        std::uint64_t& steps) {
    return !needle.text.empty() && hasAll(bytes, needle) && contains(s, needle.text, steps);
}

// containsNoCase(s, needle), where `bytes` is AsciiSet(s) and `needle` is lower-case ASCII.
constexpr bool containsNoCase(const AsciiSet& bytes, std::string_view s, const Needle& needle,
                              std::uint64_t& steps) {
    if (!hasAll(bytes, needle)) {
        return false;
    }
    if (needle.anchor == std::string_view::npos) {
        return containsNoCase(s, needle.text, steps);
    }
    // Only where the punctuation byte is: a long line has many of the letters and few of it.
    const std::size_t k = needle.anchor;
    for (std::size_t at = findFrom(s, needle.text[k], 0, steps); at != std::string_view::npos;
         at = findFrom(s, needle.text[k], at + 1, steps)) {
        if (at >= k && startsWithNoCase(s.substr(at - k), needle.text)) {
            return true;
        }
    }
    return false;
}

// The leading identifier of `s` ([A-Za-z0-9_]*).
constexpr std::string_view leadingIdentifier(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && isIdentifierByte(s[n])) {
        ++n;
    }
    return s.substr(0, n);
}

// Walks a text's lines; a line excludes its "\n" and any "\r" before it. Adds each line's bytes
// and its newline to `steps` as it hands the line out, so that every pass that walks lines is
// counted, however often it walks them.
class LineReader {
  public:
    constexpr LineReader(std::string_view text, std::uint64_t& steps)
        : text_(text), steps_(&steps) {}

    constexpr bool next(std::string_view& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        const std::size_t end = text_.find('\n', pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(pos_, stop - pos_);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        *steps_ += stop + 1 - pos_;
        pos_ = stop + 1;
        return true;
    }

  private:
    std::string_view text_;
    std::uint64_t* steps_;
    std::size_t pos_ = 0;
};

// One line as the rules that read every line see it: split, trimmed and summarised once for all
// of them.
struct TextLine {
    std::string_view raw;     // without its "\n" and a "\r" before that
    std::string_view rest;    // raw without its leading blanks
    std::string_view trimmed; // rest without its trailing blanks
    AsciiSet bytes;           // the bytes of rest
};

constexpr TextLine textLine(std::string_view raw) {
    const std::string_view rest = trimStart(raw);
    return TextLine{raw, rest, trimEnd(rest), AsciiSet(rest)};
}

// The first `count` lines of `text`, newlines included.
constexpr std::string_view firstLines(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        const std::size_t end = text.find('\n', pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
    }
    return text.substr(0, pos);
}

} // namespace glyphora::detect
