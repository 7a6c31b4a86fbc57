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

// `needle` is lower-case ASCII and short, so this stays linear in `s`.
constexpr bool containsNoCase(std::string_view s, std::string_view needle) {
    if (needle.empty()) {
        return true;
    }
    for (std::size_t i = 0; i + needle.size() <= s.size(); ++i) {
        if (asciiLower(s[i]) == needle[0] && startsWithNoCase(s.substr(i), needle)) {
            return true;
        }
    }
    return false;
}

constexpr bool contains(std::string_view s, std::string_view needle) {
    return s.find(needle) != std::string_view::npos;
}

namespace ascii_set_detail {

struct Bits {
    std::uint64_t low = 0;  // bytes 0..63
    std::uint64_t high = 0; // bytes 64..127
};

// Each byte's bit in the two words of an AsciiSet; none for bytes above 127.
inline constexpr auto BYTE_BITS = [] {
    std::array<Bits, 256> bits{};
    for (std::size_t b = 0; b < 128; ++b) {
        (b < 64 ? bits[b].low : bits[b].high) = std::uint64_t{1} << (b % 64);
    }
    return bits;
}();

} // namespace ascii_set_detail

// Which ASCII bytes a line has: one pass, after which a search for a needle with a byte the line
// lacks costs nothing. Most lines lack some byte of most needles.
class AsciiSet {
  public:
    constexpr AsciiSet() = default;

    explicit constexpr AsciiSet(std::string_view s) {
        // A table look-up per byte: no branch for text that mixes letters and punctuation.
        for (const char c : s) {
            const auto b = static_cast<unsigned char>(c);
            low_ |= ascii_set_detail::BYTE_BITS[b].low;
            high_ |= ascii_set_detail::BYTE_BITS[b].high;
        }
    }

    constexpr bool has(char c) const {
        const auto b = static_cast<unsigned char>(c);
        const std::uint64_t bit = std::uint64_t{1} << (b % 64);
        return b < 64 ? (low_ & bit) != 0 : b < 128 && (high_ & bit) != 0;
    }

    constexpr bool hasAll(const AsciiSet& other) const {
        return (low_ & other.low_) == other.low_ && (high_ & other.high_) == other.high_;
    }

    // This set with the lower-case letter of each upper-case letter in it.
    constexpr AsciiSet foldedToLower() const {
        // 'A'..'Z' are bits 1..26 of the high word, 'a'..'z' bits 33..58.
        constexpr std::uint64_t UPPER = ((std::uint64_t{1} << 26) - 1) << 1;
        AsciiSet folded = *this;
        folded.high_ |= (high_ & UPPER) << 32;
        return folded;
    }

  private:
    std::uint64_t low_ = 0;  // bytes 0..63
    std::uint64_t high_ = 0; // bytes 64..127
};

// A needle of the searches below, with its set of bytes made when the program is compiled.
struct Needle {
    // Implicit, so that a string literal is a Needle at the call.
    consteval Needle(const char* literal) : text(literal), bytes(text) {}

    std::string_view text;
    AsciiSet bytes;
};

// Whether every byte of `needle` is in `bytes`: a line that lacks one of them cannot contain it.
constexpr bool hasAll(const AsciiSet& bytes, const Needle& needle) {
    return bytes.hasAll(needle.bytes);
}

// contains(s, needle), where `bytes` is AsciiSet(s).
constexpr bool contains(const AsciiSet& bytes, std::string_view s, const Needle& needle) {
    return !needle.text.empty() && hasAll(bytes, needle) && contains(s, needle.text);
}

// containsNoCase(s, needle), where `bytes` is AsciiSet(s) and `needle` is lower-case ASCII.
constexpr bool containsNoCase(const AsciiSet& bytes, std::string_view s, const Needle& needle) {
    return bytes.foldedToLower().hasAll(needle.bytes) && containsNoCase(s, needle.text);
}

// The leading identifier of `s` ([A-Za-z0-9_]*).
constexpr std::string_view leadingIdentifier(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && isIdentifierByte(s[n])) {
        ++n;
    }
    return s.substr(0, n);
}

// Walks a text's lines; a line excludes its "\n" and any "\r" before it.
class LineReader {
  public:
    explicit constexpr LineReader(std::string_view text) : text_(text) {}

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
        pos_ = stop + 1;
        return true;
    }

    constexpr std::size_t position() const { return pos_; }

  private:
    std::string_view text_;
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
