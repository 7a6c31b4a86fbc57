// @file Reading the stand-in host's command line and scripts.
#include "stand_in_host/host_script.h"

#include <array>
#include <optional>
#include <utility>

namespace glyphora::standin {
namespace {

// Turns the argument list and the script text into plain records without touching a window or a
// file. Both parsers stop at the first problem and put it into the record's error, so a caller
// must look there before using the rest. A script goes line by line from parseScript to parseStep,
// which chooses the step kind by the first word; a line of keys goes on through parseChord to
// keyCode. The helpers pass views into the caller's text, and what a step keeps is copied into its
// own strings.
constexpr std::uint16_t VK_SHIFT_CODE = 0x10;
constexpr std::uint16_t VK_CONTROL_CODE = 0x11;
constexpr std::uint16_t VK_MENU_CODE = 0x12;
// Long enough for any demonstration, short enough that a typo cannot stall a run for hours.
constexpr std::uint32_t LONGEST_WAIT_MS = 60'000;

struct NamedKey {
    std::wstring_view name;
    std::uint16_t code;
};

// Names must be lower case, because keyCode lowers only the name it looks up. The array size must
// equal the number of rows: a spare row would have an empty name and code 0, and the empty part in
// "ctrl+" would then count as a key.
constexpr std::array<NamedKey, 20> NAMED_KEYS = {{
    {L"backspace", 0x08},
    {L"tab", 0x09},
    {L"enter", 0x0D},
    {L"return", 0x0D},
    {L"escape", 0x1B},
    {L"esc", 0x1B},
    {L"space", 0x20},
    {L"pageup", 0x21},
    {L"pagedown", 0x22},
    {L"end", 0x23},
    {L"home", 0x24},
    {L"left", 0x25},
    {L"up", 0x26},
    {L"right", 0x27},
    {L"down", 0x28},
    {L"insert", 0x2D},
    {L"delete", 0x2E},
    {L"shift", VK_SHIFT_CODE},
    {L"ctrl", VK_CONTROL_CODE},
    {L"alt", VK_MENU_CODE},
}};

bool isModifier(std::uint16_t code) {
    return code == VK_SHIFT_CODE || code == VK_CONTROL_CODE || code == VK_MENU_CODE;
}

std::wstring lowerAscii(std::wstring_view text) {
    std::wstring lower(text);
    for (wchar_t& c : lower) {
        if (c >= L'A' && c <= L'Z') {
            c = static_cast<wchar_t>(c - L'A' + L'a');
        }
    }
    return lower;
}

bool isBlank(wchar_t c) {
    // The carriage return counts as a blank so that a script with CRLF line ends loses it in trim,
    // since parseScript cuts at the line feed alone.
    return c == L' ' || c == L'\t' || c == L'\r';
}

std::wstring_view trim(std::wstring_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits off the first blank-separated word.
std::pair<std::wstring_view, std::wstring_view> firstWord(std::wstring_view text) {
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) {
        ++end;
    }
    // The rest is trimmed at both ends but keeps its inner blanks: "shot.bmp Find text" gives
    // "shot.bmp" and "Find text".
    return {text.substr(0, end), trim(text.substr(end))};
}

std::optional<std::uint32_t> parseNumber(std::wstring_view text, std::uint32_t largest) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - L'0');
        // Checked after each digit, so the value is at most 4294967295 before the next
        // multiplication and a long run of digits cannot overflow 64 bits.
        if (value > largest) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint16_t> keyCode(std::wstring_view name) {
    const std::wstring lower = lowerAscii(name);
    if (lower.size() == 1 &&
        ((lower[0] >= L'a' && lower[0] <= L'z') || (lower[0] >= L'0' && lower[0] <= L'9'))) {
        // Virtual-key codes of letters and digits are their upper-case characters.
        return static_cast<std::uint16_t>(lower[0] >= L'a' ? lower[0] - L'a' + L'A' : lower[0]);
    }
    // Two characters or more, since a lone "f" is the letter key handled above. "f5" gives 0x70 +
    // 5 - 1 = 0x74; "f0" and "f13" fall through to the table, which has no such name.
    if (lower.size() >= 2 && lower[0] == L'f') {
        if (const auto n = parseNumber(std::wstring_view(lower).substr(1), 12); n && *n >= 1) {
            return static_cast<std::uint16_t>(0x70 + *n - 1);
        }
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.name == lower) {
            return key.code;
        }
    }
    return std::nullopt;
}

// "ctrl+shift+tab": every part but the last must be a modifier.
std::optional<KeyChord> parseChord(std::wstring_view text) {
    // For "ctrl+shift+tab" the loop collects 0x11 and 0x10 as modifiers, in the order written, and
    // ends with 0x09 as the key.
    KeyChord chord;
    while (true) {
        const std::size_t plus = text.find(L'+');
        const auto code = keyCode(text.substr(0, plus));
        if (!code) {
            return std::nullopt;
        }
        // The last part may be a modifier too, so "shift" alone is a chord with no modifiers held.
        if (plus == std::wstring_view::npos) {
            chord.key = *code;
            return chord;
        }
        if (!isModifier(*code)) {
            return std::nullopt;
        }
        chord.modifiers.push_back(*code);
        text.remove_prefix(plus + 1);
    }
}

// A text step's escapes undone; a backslash before any other character stays as it is.
std::wstring unescapeText(std::wstring_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
        if (text[i] == L'\\' && (next == L'n' || next == L't' || next == L'\\')) {
            out += next == L'n' ? L'\n' : next == L't' ? L'\t' : L'\\';
            // Steps over the escape's second character; otherwise the second backslash of \\n
            // would pair with the n and add a line break.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Fills `step` from the line's words, or returns what is wrong with them.
std::wstring parseStep(std::wstring_view word, std::wstring_view rest, ScriptStep& step) {
    // The step word is matched without regard to case. An empty result means success; after a
    // failure the step may be half filled, and parseScript drops it.
    const std::wstring name = lowerAscii(word);
    const std::pair<const wchar_t*, StepKind> bareSteps[] = {
        {L"new", StepKind::NewTab}, {L"close", StepKind::Close}, {L"exit", StepKind::Exit}};
    for (const auto& [bare, kind] : bareSteps) {
        if (name == bare) {
            step.kind = kind;
            return rest.empty() ? L"" : name + L" takes nothing after it";
        }
    }
    if (name == L"open" || name == L"command") {
        step.kind = name == L"open" ? StepKind::Open : StepKind::Command;
        step.text = rest;
        return rest.empty() ? name + (name == L"open" ? L" needs a file name" : L" needs a name")
                            : L"";
    }
    if (name == L"screenshot") {
        step.kind = StepKind::Screenshot;
        const auto [file, title] = firstWord(rest);
        step.text = file;
        step.window = title;
        return file.empty() ? L"screenshot needs a file name" : L"";
    }
    if (name == L"click" || name == L"choose") {
        step.kind = name == L"click" ? StepKind::Click : StepKind::Choose;
        step.text = rest;
        return rest.empty()
                   ? name + (name == L"click" ? L" needs a button's text" : L" needs a row's text")
                   : L"";
    }
    if (name == L"text") {
        step.kind = StepKind::Text;
        step.text = unescapeText(rest);
        return L"";
    }
    if (name == L"switch") {
        step.kind = StepKind::Switch;
        const auto number = parseNumber(rest, 0xFFFF);
        // Zero stands for a failed parse and is no valid tab either, so one test rejects both.
        step.number = number.value_or(0);
        return step.number >= 1 ? L"" : L"switch needs a tab number, 1 for the first";
    }
    if (name == L"wait") {
        step.kind = StepKind::Wait;
        const auto number = parseNumber(rest, LONGEST_WAIT_MS);
        step.number = number.value_or(0);
        // Zero milliseconds is valid, so the test is on the parse itself: "wait 0" passes, "wait
        // 60001" does not.
        return number ? L"" : L"wait needs milliseconds, at most 60000";
    }
    if (name == L"keys") {
        step.kind = StepKind::Keys;
        std::wstring_view remaining = rest;
        while (!remaining.empty()) {
            const auto [chord, after] = firstWord(remaining);
            const auto parsed = parseChord(chord);
            if (!parsed) {
                return L"unknown key chord \"" + std::wstring(chord) + L"\"";
            }
            step.keys.push_back(*parsed);
            remaining = after;
        }
        return step.keys.empty() ? L"keys needs at least one key" : L"";
    }
    return L"unknown step \"" + std::wstring(word) + L"\"";
}

} // namespace

// Walks the arguments once; on an error the fields read so far stay set. An option given twice
// keeps its last value, except --user-language, which adds to a list.
CommandLine parseCommandLine(const std::vector<std::wstring>& arguments) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        std::wstring userLanguage;
        std::wstring* value = argument == L"--config-dir"      ? &result.configDir
                              : argument == L"--script"        ? &result.scriptPath
                              : argument == L"--log"           ? &result.logPath
                              : argument == L"--ui"            ? &result.uiLanguage
                              : argument == L"--editor"        ? &result.editor
                              : argument == L"--user-language" ? &userLanguage
                                                               : nullptr;
        if (value != nullptr) {
            // The next argument is taken as the value whatever it looks like, so "--log --ui"
            // names a log file called --ui; only an absent or empty one is refused.
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                result.error = argument + L" needs a value";
                return result;
            }
            *value = arguments[++i];
            if (value == &userLanguage) {
                result.userLanguages.push_back(userLanguage);
            } else if (value == &result.editor && result.editor != L"8.9.7" &&
                       result.editor != L"before-8.9.7" && result.editor != L"silent") {
                result.error = L"--editor takes 8.9.7, before-8.9.7 or silent";
                return result;
            }
        } else if (argument.starts_with(L"--")) {
            result.error = L"unknown option " + argument;
            return result;
        } else if (!argument.empty()) {
            result.files.push_back(argument);
        }
    }
    return result;
}

Script parseScript(std::wstring_view text) {
    Script script;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find(L'\n');
        const std::wstring_view line = trim(text.substr(0, end));
        // The last line may lack a line feed; taking the whole remainder then ends the loop. The
        // line's view stays valid, as only the start of `text` moves.
        text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so messages carry the line's number
        // in the file.
        ++lineNumber;
        if (line.empty() || line.front() == L'#') {
            continue;
        }
        ScriptStep step;
        step.line = lineNumber;
        const auto [word, rest] = firstWord(line);
        if (const std::wstring problem = parseStep(word, rest, step); !problem.empty()) {
            script.error = L"line " + std::to_wstring(lineNumber) + L": " + problem;
            // Leaves no steps beside an error, so a broken script cannot be played in part.
            script.steps.clear();
            return script;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

} // namespace glyphora::standin
