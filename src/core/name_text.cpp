// @file Language names to and from the UTF-8 text of a settings value.
#include "core/name_text.h"

#include <cstdint>

namespace glyphora {
namespace {

constexpr char HEX[] = "0123456789ABCDEF";

// Bytes of 0x80 and above are not matched, so multi-byte UTF-8 stays readable. "%" itself must be
// escaped because decodeNameText takes every "%" as the start of an escape.
bool needsEscape(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '%' || byte == ',';
}

void appendByte(std::string& out, unsigned char byte) {
    if (needsEscape(byte)) {
        out += '%';
        // High four bits first, then the low four: a comma, 0x2C, becomes "%2C", and "%", 0x25,
        // becomes "%25".
        out += HEX[byte >> 4];
        out += HEX[byte & 0x0F];
    } else {
        out += static_cast<char>(byte);
    }
}

// Only the one-byte form goes through appendByte; lead and continuation bytes are all 0x80 or
// above and never need escaping. U+00E9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give
// C3 A9. A lone surrogate falls in the three-byte branch like any other value below 0x10000.
void appendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        appendByte(out, static_cast<unsigned char>(cp));
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Value of one hex digit in either case, or -1, which decodeNameText turns into a failed decode.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string encodeNameText(std::u16string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::uint32_t cp = name[i];
        if (isHighSurrogate(cp) && i + 1 < name.size() && isLowSurrogate(name[i + 1])) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i keeps the low half from being encoded again.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (std::uint32_t{name[i + 1]} - 0xDC00);
            ++i;
        }
        appendCodePoint(out, cp);
    }
    return out;
}

std::optional<std::u16string> decodeNameText(std::string_view text) {
    // Undo the escapes first; what is left must be UTF-8.
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must exist before they are read: "%2" fails here, while "%2C" passes with i
        // + 2 on its last character.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    std::u16string name;
    name.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t cp = 0;
        // The smallest code point that needs this many bytes. It makes C0 AF fail below: its bits
        // give 0x2F, less than the 0x80 a two-byte form starts at.
        std::uint32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused before the loop below reads its
        // continuation bytes.
        if (i + length > bytes.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF) {
            return std::nullopt; // overlong or beyond Unicode
        }
        // Reverses the pairing in encodeNameText: 0x1F600 leaves 0xF600, whose upper bits 0x3D
        // give D83D and lower bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            name += static_cast<char16_t>(0xD800 + (cp >> 10));
            name += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            // Surrogate values are let through on purpose of the round trip: encodeNameText writes
            // a lone one as three bytes.
            name += static_cast<char16_t>(cp);
        }
        i += length;
    }
    return name;
}

} // namespace glyphora
