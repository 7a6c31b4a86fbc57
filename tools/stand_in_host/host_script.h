// @file What the stand-in host is told to do: its command line and the steps of a script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora::standin {

struct CommandLine {
    std::wstring configDir;          // --config-dir PATH
    std::wstring scriptPath;         // --script FILE
    std::wstring logPath;            // --log FILE: the protocol log, written at exit
    std::wstring uiLanguage;         // --ui FILE: the editor's UI language file, e.g. german.xml
    std::vector<std::wstring> files; // opened at start-up, before NPPN_READY
    // --editor 8.9.7 | before-8.9.7 | silent: which editor's language answers to give
    std::wstring editor = L"8.9.7";
    std::vector<std::wstring> userLanguages; // --user-language NAME, once for each
    std::wstring error;                      // empty when the command line was understood
};

CommandLine parseCommandLine(const std::vector<std::wstring>& arguments);

// A key pressed while the modifiers are held; the numbers are Windows virtual-key codes.
struct KeyChord {
    std::vector<std::uint16_t> modifiers;
    std::uint16_t key = 0;
};

enum class StepKind {
    NewTab,
    Open,
    Switch,
    Close,
    Command,
    Keys,
    Wait,
    Exit,
    Screenshot,
    Click,
    Choose,
    Text,
};

struct ScriptStep {
    StepKind kind = StepKind::NewTab;
    std::wstring text;   // Open: the file name; Command: a plug-in command's menu text;
                         // Screenshot: the BMP file; Click, Choose: the button's or row's text;
                         // Text: the tab's new text
    std::wstring window; // Screenshot: the window's title; empty for the host window
    std::uint32_t number = 0; // Switch: the tab, 1 for the first; Wait: milliseconds
    std::vector<KeyChord> keys;
    int line = 0; // in the script, for messages
};

struct Script {
    std::vector<ScriptStep> steps;
    std::wstring error; // "line N: ...", empty when every line was understood
};

// One step a line; blank lines and lines starting with '#' are skipped. The steps:
//   new | open NAME | switch N | close | command NAME | keys CHORD... | wait MS | exit
//   screenshot FILE [TITLE] | click TEXT | choose TEXT | text TEXT
// A chord is key names joined by '+', such as "ctrl+n", "shift+tab" or "enter". A screenshot
// saves the window titled TITLE (the host window without one), with any list dropped down from
// it, as a BMP file. "click" presses the button labelled TEXT, "choose" picks the drop-down row
// TEXT, each in the front-most window of the host's thread that has one. "text" replaces the
// current tab's text with TEXT, in which \n, \t and \\ stand for a line break, a tab and a
// backslash, and tells the module as the editor does.
Script parseScript(std::wstring_view text);

} // namespace glyphora::standin
