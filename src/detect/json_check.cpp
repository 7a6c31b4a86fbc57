// @file The JSON validator: a state machine over the bytes with a bit stack of open brackets.
#include "detect/json_check.h"

#include "detect/text_scan.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace glyphora::detect {
namespace {

// Decides whether a text can be read as one JSON value, walking its bytes from front to back.
// isJsonText builds a reader, calls read once and combines its two results into a yes or no.
// Inside, value drives the walk with the helpers for space, keys, strings, numbers and literals,
// which share one position that only moves forward. Running out of text sets atEnd_, which is how
// a cut-off text is told from a malformed one.
constexpr std::size_t MAX_DEPTH = 512;

class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Returns false on the first byte that cannot continue a JSON text; sets `ended` when the
    // text ran out before the value was complete.
    bool read(bool& ended) {
        ended = false;
        if (!value()) {
            ended = atEnd_;
            return false;
        }
        // Space and comments may follow the value. An unclosed block comment there sets atEnd_, so
        // the text counts as cut off; any other byte left over makes the final comparison false.
        skipSpace();
        if (atEnd_) {
            ended = true;
            return false;
        }
        return pos_ == text_.size();
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool atEnd_ = false;
    std::array<std::uint8_t, MAX_DEPTH> open_{}; // 1 for an object, 0 for an array
    std::size_t depth_ = 0;

    // Callers ask this before indexing text_; a refusal also records that the text ended.
    bool more() {
        if (pos_ < text_.size()) {
            return true;
        }
        atEnd_ = true;
        return false;
    }

    void skipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                // Stops on the newline, which the next round skips as space. A line comment
                // running to the end of the text is complete and leaves atEnd_ unset.
                const std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                const std::size_t end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) {
                    pos_ = text_.size();
                    atEnd_ = true;
                    return;
                }
                pos_ = end + 2;
            } else {
                return;
            }
        }
    }

    // A word cut short by the end of the text, such as "tru", fails through more() and counts as
    // ended; "trux" is a plain mismatch.
    bool literal(std::string_view word) {
        for (const char c : word) {
            if (!more() || text_[pos_] != c) {
                return false;
            }
            ++pos_;
        }
        return true;
    }

    bool string() {
        ++pos_; // the opening quote
        while (more()) {
            const auto c = static_cast<unsigned char>(text_[pos_++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (!more()) {
                    return false;
                }
                ++pos_;
            }
        }
        return false;
    }

    // Takes the longest run of bytes that numbers are made of and requires a digit at its end:
    // "-2.5e+3" passes, "-" alone fails. The caller has checked that the first byte is a digit or
    // a minus sign.
    bool number() {
        const std::size_t start = pos_;
        if (text_[pos_] == '-') {
            ++pos_;
        }
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (isAsciiDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
                ++pos_;
            } else {
                break;
            }
        }
        return pos_ > start && isAsciiDigit(text_[pos_ - 1]);
    }

    // Values nest through open_, not through recursion, so deep input cannot exhaust the stack.
    bool value() {
        // For "[1,{}]" the first round pushes the array, the second reads 1 and takes the comma,
        // the third opens and closes the object, and the inner loop then pops the array at "]" and
        // returns at depth 0.
        for (;;) {
            skipSpace();
            if (!more()) {
                return false;
            }
            const char c = text_[pos_];
            bool scalar = true;
            if (c == '{' || c == '[') {
                // The 513th open bracket is refused without setting atEnd_, so too deep a text is
                // rejected even when it is truncated.
                if (depth_ == MAX_DEPTH) {
                    return false;
                }
                open_[depth_++] = c == '{' ? 1 : 0;
                ++pos_;
                skipSpace();
                if (!more()) {
                    return false;
                }
                // An empty pair is popped at once and handled below as a complete value.
                if (text_[pos_] == (c == '{' ? '}' : ']')) {
                    ++pos_;
                    --depth_;
                } else {
                    if (c == '{' && !key()) {
                        return false;
                    }
                    continue;
                }
            } else if (c == '"') {
                if (!string()) {
                    return false;
                }
            } else if (c == 't') {
                scalar = literal("true");
            } else if (c == 'f') {
                scalar = literal("false");
            } else if (c == 'n') {
                scalar = literal("null");
            } else if (c == '-' || isAsciiDigit(c)) {
                scalar = number();
            } else {
                return false;
            }
            if (!scalar) {
                return false;
            }
            // After a complete value: close brackets or go on to the next member.
            for (;;) {
                if (depth_ == 0) {
                    return true;
                }
                skipSpace();
                if (!more()) {
                    return false;
                }
                const char next = text_[pos_];
                const bool inObject = open_[depth_ - 1] == 1;
                if (next == ',') {
                    ++pos_;
                    // The comma commits to another member. In "[1,]" the outer loop meets the
                    // bracket where a value must start and fails.
                    if (inObject && !key()) {
                        return false;
                    }
                    break;
                }
                if (next == (inObject ? '}' : ']')) {
                    ++pos_;
                    --depth_;
                    continue;
                }
                return false;
            }
        }
    }

    // A member's name and its colon.
    bool key() {
        skipSpace();
        // The order matters: string() steps over the opening quote without looking at it.
        if (!more() || text_[pos_] != '"' || !string()) {
            return false;
        }
        skipSpace();
        if (!more() || text_[pos_] != ':') {
            return false;
        }
        ++pos_;
        return true;
    }
};

} // namespace

bool isJsonText(std::string_view text, bool truncated, std::uint64_t& steps) {
    JsonReader reader(text);
    bool ended = false;
    const bool json = reader.read(ended);
    // The reader only moves forward, reading each byte once and peeking one ahead, so the text's
    // length bounds what it reads; a count of its position instead made the check a tenth slower.
    steps += text.size();
    return json || (truncated && ended);
}

} // namespace glyphora::detect
