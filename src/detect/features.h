// @file The token features the language classifier counts, hashed, as one linear scan of a text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glyphora::detect {

// What a feature hash was made from; mixed into the hash so that "if" as a word, at a line's
// start and in a pair are three features.
enum class FeatureKind : std::uint8_t {
    Word = 1,      // identifier or keyword, with a sigil glued to it ("#include", "$x", "\begin")
    Symbols = 2,   // a run of punctuation, at most its first three bytes
    LineStart = 3, // the first token of a line
    LineEnd = 4,   // the last punctuation byte of a line
    Pair = 5,      // two tokens in a row on one line
    TabIndent = 6, // a line indented by a tab
};

// Longest prefix of a word or symbol run that is hashed; the rest of it is skipped.
inline constexpr std::size_t MAX_HASHED_WORD = 32;
inline constexpr std::size_t MAX_HASHED_SYMBOLS = 3;

namespace feature_detail {

inline constexpr std::uint32_t FNV_OFFSET = 2166136261u;
inline constexpr std::uint32_t FNV_PRIME = 16777619u;

constexpr std::uint32_t hashBytes(FeatureKind kind, std::string_view bytes) {
    std::uint32_t h = FNV_OFFSET;
    h = (h ^ static_cast<std::uint8_t>(kind)) * FNV_PRIME;
    for (const char c : bytes) {
        h = (h ^ static_cast<std::uint8_t>(c)) * FNV_PRIME;
    }
    return h;
}

constexpr std::uint32_t rekind(FeatureKind kind, std::uint32_t token) {
    std::uint32_t h = (FNV_OFFSET ^ static_cast<std::uint8_t>(kind)) * FNV_PRIME;
    h = (h ^ token) * FNV_PRIME;
    return h ^ (h >> 15);
}

constexpr std::uint32_t pair(std::uint32_t first, std::uint32_t second) {
    std::uint32_t h = (FNV_OFFSET ^ static_cast<std::uint8_t>(FeatureKind::Pair)) * FNV_PRIME;
    h = (h ^ first) * FNV_PRIME;
    h = (h ^ (second * 0x9E3779B1u)) * FNV_PRIME;
    return h ^ (h >> 13);
}

// What each byte can be in a token, looked up once per byte instead of a chain of range tests.
enum ByteClass : std::uint8_t {
    WORD_START = 1,  // [A-Za-z_]
    WORD_BYTE = 2,   // [A-Za-z0-9_]
    DIGIT = 4,       // [0-9]
    SYMBOL = 8,      // printable ASCII other than word bytes
    SIGIL = 16,      // glued to a following word: directives, variables, macros, keywords
    LOOSE_SIGIL = 32 // glued only after a blank or "(" ("-eq", ":keyword"): "a-b" is two words
};

constexpr std::uint8_t classOf(unsigned char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    std::uint8_t bits = 0;
    bits |= letter ? WORD_START : 0;
    bits |= letter || digit ? WORD_BYTE : 0;
    bits |= digit ? DIGIT : 0;
    bits |= c > ' ' && c < 0x7F && !letter && !digit ? SYMBOL : 0;
    bits |= c == '#' || c == '@' || c == '$' || c == '\\' || c == '%' || c == '.' || c == '!'
                ? SIGIL
                : 0;
    bits |= c == '-' || c == ':' ? LOOSE_SIGIL : 0;
    return bits;
}

inline constexpr auto BYTE_CLASSES = [] {
    std::array<std::uint8_t, 256> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c) {
        classes[c] = classOf(static_cast<unsigned char>(c));
    }
    return classes;
}();

constexpr bool isWordStart(unsigned char c) {
    return (BYTE_CLASSES[c] & WORD_START) != 0;
}
constexpr bool isWordByte(unsigned char c) {
    return (BYTE_CLASSES[c] & WORD_BYTE) != 0;
}
constexpr bool isDigit(unsigned char c) {
    return (BYTE_CLASSES[c] & DIGIT) != 0;
}
constexpr bool isSymbol(unsigned char c) {
    return (BYTE_CLASSES[c] & SYMBOL) != 0;
}
constexpr bool isSigil(unsigned char c) {
    return (BYTE_CLASSES[c] & SIGIL) != 0;
}
constexpr bool isLooseSigil(unsigned char c) {
    return (BYTE_CLASSES[c] & LOOSE_SIGIL) != 0;
}

} // namespace feature_detail

// Calls sink(std::uint32_t hash) for every feature of `text`, in order, duplicates included.
// One pass, constant work per byte, no allocation. The trainer reads the same features through
// a tool built on this function, so any change here needs a new table.
template <class Sink> void scanFeatures(std::string_view text, Sink&& sink) {
    using namespace feature_detail;
    const std::size_t n = text.size();
    // One walk over the bytes; a "\n" ends a line's features and starts the next line's. No token
    // runs past a "\n" (it is neither a word nor a symbol byte), so the tests below can bound
    // themselves by the text's end.
    std::size_t lineStart = 0;
    bool first = true;
    std::uint32_t previous = 0;
    unsigned char lastSymbol = 0;
    if (n > 0 && text[0] == '\t') {
        sink(hashBytes(FeatureKind::TabIndent, {}));
    }
    std::size_t j = 0;
    while (j < n) {
        const auto c = static_cast<unsigned char>(text[j]);
        if (c == ' ') {
            ++j; // the commonest byte of code, and it only separates tokens
            continue;
        }
        std::uint32_t token = 0;
        if (isWordStart(c) || ((isSigil(c) || isLooseSigil(c)) && j + 1 < n &&
                               isWordStart(static_cast<unsigned char>(text[j + 1])) &&
                               (!isLooseSigil(c) || j == lineStart || text[j - 1] == ' ' ||
                                text[j - 1] == '\t' || text[j - 1] == '('))) {
            // Hashed as it is read: hashBytes(Word, the word's first MAX_HASHED_WORD bytes).
            const std::size_t hashedEnd = j + MAX_HASHED_WORD;
            token = (FNV_OFFSET ^ static_cast<std::uint8_t>(FeatureKind::Word)) * FNV_PRIME;
            token = (token ^ c) * FNV_PRIME;
            ++j;
            if (!isWordStart(c)) { // a sigil and the word's first byte
                token = (token ^ static_cast<std::uint8_t>(text[j])) * FNV_PRIME;
                ++j;
            }
            while (j < n && isWordByte(static_cast<unsigned char>(text[j]))) {
                if (j < hashedEnd) {
                    token = (token ^ static_cast<std::uint8_t>(text[j])) * FNV_PRIME;
                }
                ++j;
            }
            lastSymbol = 0;
        } else if (isDigit(c)) {
            while (j < n && isWordByte(static_cast<unsigned char>(text[j]))) {
                ++j;
            }
            continue;
        } else if (isSymbol(c)) {
            const std::size_t start = j;
            while (j < n && isSymbol(static_cast<unsigned char>(text[j])) &&
                   !(j > start && isSigil(static_cast<unsigned char>(text[j])) && j + 1 < n &&
                     isWordStart(static_cast<unsigned char>(text[j + 1])))) {
                ++j;
            }
            const std::size_t length = j - start;
            token = hashBytes(
                FeatureKind::Symbols,
                text.substr(start, length < MAX_HASHED_SYMBOLS ? length : MAX_HASHED_SYMBOLS));
            lastSymbol = static_cast<unsigned char>(text[j - 1]);
        } else if (c == '\n') {
            if (lastSymbol != 0) {
                sink(rekind(FeatureKind::LineEnd, lastSymbol));
            }
            first = true;
            previous = 0;
            lastSymbol = 0;
            lineStart = ++j;
            if (j < n && text[j] == '\t') {
                sink(hashBytes(FeatureKind::TabIndent, {}));
            }
            continue;
        } else {
            // Blanks, control bytes, NULs and bytes of other scripts only separate tokens.
            if (c != ' ' && c != '\t' && c != '\r') {
                lastSymbol = 0;
            }
            ++j;
            continue;
        }
        sink(token);
        if (first) {
            sink(rekind(FeatureKind::LineStart, token));
            first = false;
        } else {
            sink(pair(previous, token));
        }
        previous = token;
    }
    if (lastSymbol != 0) {
        sink(rekind(FeatureKind::LineEnd, lastSymbol));
    }
}

} // namespace glyphora::detect
