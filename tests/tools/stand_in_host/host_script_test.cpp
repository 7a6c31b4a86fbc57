// @file The stand-in host's command line and script steps, and what it refuses.
#include "stand_in_host/host_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora::standin {
namespace {

// An option takes the argument after it as its value; what remains are file names, kept in the
// order given. The arguments arrive already split, so "C:\cfg dir" is one value despite its space.
TEST(CommandLineTest, TakesOptionsAndFileNamesInAnyOrder) {
    const CommandLine line =
        parseCommandLine({L"a.txt", L"--config-dir", L"C:\\cfg dir", L"Makefile", L"--script",
                          L"s.txt", L"--log", L"l.txt", L"--ui", L"german.xml"});
    EXPECT_EQ(line.error, L"");
    EXPECT_EQ(line.configDir, L"C:\\cfg dir");
    EXPECT_EQ(line.scriptPath, L"s.txt");
    EXPECT_EQ(line.logPath, L"l.txt");
    EXPECT_EQ(line.uiLanguage, L"german.xml");
    EXPECT_EQ(line.files, (std::vector<std::wstring>{L"a.txt", L"Makefile"}));
}

TEST(CommandLineTest, TakesTheEditorToPlayAndItsUserDefinedLanguages) {
    // With no arguments the editor to play is 8.9.7.
    EXPECT_EQ(parseCommandLine({}).editor, L"8.9.7");
    // --user-language may be repeated and adds one name each time. The whole value is the name, so
    // the comma and equals sign in "a, b = c" do not split it.
    const CommandLine line =
        parseCommandLine({L"--user-language", L"Markdown (preinstalled)", L"--editor",
                          L"before-8.9.7", L"--user-language", L"a, b = c"});
    EXPECT_EQ(line.error, L"");
    EXPECT_EQ(line.editor, L"before-8.9.7");
    EXPECT_EQ(line.userLanguages,
              (std::vector<std::wstring>{L"Markdown (preinstalled)", L"a, b = c"}));
}

TEST(CommandLineTest, RefusesUnknownOptionsAndMissingValues) {
    // The editor must match one of the three names exactly, so 8.9 is refused. An option at the
    // end of the line and one followed by an empty string both count as having no value.
    const std::pair<std::vector<std::wstring>, std::wstring> cases[] = {
        {{L"--colour", L"red"}, L"unknown option --colour"},
        {{L"--editor", L"8.9"}, L"--editor takes 8.9.7, before-8.9.7 or silent"},
        {{L"--user-language"}, L"--user-language needs a value"},
        {{L"--config-dir"}, L"--config-dir needs a value"},
        {{L"--script", L""}, L"--script needs a value"},
    };
    for (const auto& [arguments, error] : cases) {
        EXPECT_EQ(parseCommandLine(arguments).error, error);
    }
}

// The text mixes CRLF and LF, ends without a line break, and has extra spaces and an upper-case
// step name. Its ten lines give eight steps, as the comment and the blank line yield none.
TEST(ScriptTest, ReadsEveryStepAndSkipsBlankAndCommentLines) {
    const Script script = parseScript(L"# a demonstration\r\n"
                                      L"new\r\n"
                                      L"\r\n"
                                      L"  open   my notes.txt  \r\n"
                                      L"switch 2\n"
                                      L"command Select Language\n"
                                      L"wait 250\n"
                                      L"keys ctrl+n DOWN shift+ctrl+tab f5 7\n"
                                      L"CLOSE\n"
                                      L"exit");
    ASSERT_EQ(script.error, L"");
    // An ASSERT, since the checks below index into `steps`.
    ASSERT_EQ(script.steps.size(), 8u);
    const std::vector<StepKind> kinds = {StepKind::NewTab,  StepKind::Open, StepKind::Switch,
                                         StepKind::Command, StepKind::Wait, StepKind::Keys,
                                         StepKind::Close,   StepKind::Exit};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(script.steps[i].kind, kinds[i]) << "step " << i;
    }
    EXPECT_EQ(script.steps[0].line, 2);
    EXPECT_EQ(script.steps[1].text, L"my notes.txt");
    EXPECT_EQ(script.steps[1].line, 4);
    EXPECT_EQ(script.steps[2].number, 2u);
    EXPECT_EQ(script.steps[3].text, L"Select Language");
    EXPECT_EQ(script.steps[4].number, 250u);

    // Keys are Windows virtual-key codes: 0x11 is Ctrl, 0x10 Shift, 0x28 Down, 0x09 Tab and 0x74
    // F5. Letters and digits use their upper-case character code, so "n" becomes 'N'. Modifiers
    // stay in the order written, which is why shift+ctrl+tab gives 0x10 before 0x11.
    const std::vector<KeyChord>& keys = script.steps[5].keys;
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0].modifiers, (std::vector<std::uint16_t>{0x11}));
    EXPECT_EQ(keys[0].key, 'N');
    EXPECT_TRUE(keys[1].modifiers.empty());
    EXPECT_EQ(keys[1].key, 0x28);
    EXPECT_EQ(keys[2].modifiers, (std::vector<std::uint16_t>{0x10, 0x11}));
    EXPECT_EQ(keys[2].key, 0x09);
    EXPECT_EQ(keys[3].key, 0x74);
    EXPECT_EQ(keys[4].key, '7');
}

// The first word after "screenshot" is the file and the rest, trimmed, is the window title;
// without a title `window` is empty. In "choose C++" the plus signs are plain text, not key
// separators.
TEST(ScriptTest, ReadsTheStepsThatActOnWindows) {
    const Script script = parseScript(L"screenshot host.bmp\n"
                                      L"screenshot dialog.bmp  Select Language \n"
                                      L"click OK\n"
                                      L"choose C++\n");
    ASSERT_EQ(script.error, L"");
    ASSERT_EQ(script.steps.size(), 4u);
    EXPECT_EQ(script.steps[0].kind, StepKind::Screenshot);
    EXPECT_EQ(script.steps[0].text, L"host.bmp");
    EXPECT_EQ(script.steps[0].window, L"");
    EXPECT_EQ(script.steps[1].text, L"dialog.bmp");
    EXPECT_EQ(script.steps[1].window, L"Select Language");
    EXPECT_EQ(script.steps[2].kind, StepKind::Click);
    EXPECT_EQ(script.steps[2].text, L"OK");
    EXPECT_EQ(script.steps[3].kind, StepKind::Choose);
    EXPECT_EQ(script.steps[3].text, L"C++");
}

// \n and \t become a line break and a tab, a doubled backslash becomes one, and a backslash before
// another character stays, as in c:\dir. A doubled backslash followed by n gives a backslash and
// the letter n, so pairs are read from the left. A # after "text" starts no comment, and "text"
// alone is a valid step with empty text.
TEST(ScriptTest, ATextStepUndoesItsEscapes) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"text {\"a\": 1}", L"{\"a\": 1}"},
        {L"text #!/bin/sh\\necho hi\\n", L"#!/bin/sh\necho hi\n"},
        {L"text a\\tb \\\\n c:\\dir", L"a\tb \\n c:\\dir"},
        {L"text", L""},
    };
    for (const auto& [line, text] : cases) {
        const Script script = parseScript(line);
        ASSERT_EQ(script.error, L"") << line;
        ASSERT_EQ(script.steps.size(), 1u) << line;
        EXPECT_EQ(script.steps[0].kind, StepKind::Text);
        EXPECT_EQ(script.steps[0].text, text) << line;
    }
}

TEST(ScriptTest, NamesTheFirstLineItCannotRead) {
    // The edges matter here: tabs count from 1, a wait may last 60000 but not 60001, and the
    // 20-digit number is too large for 64 bits yet gets the same message. Modifiers must come
    // before the key, so n+ctrl is refused, and for "enter snow" the message names just the chord
    // that failed.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"new\nfly away", L"line 2: unknown step \"fly\""},
        {L"new 2", L"line 1: new takes nothing after it"},
        {L"open", L"line 1: open needs a file name"},
        {L"command   ", L"line 1: command needs a name"},
        {L"switch 0", L"line 1: switch needs a tab number, 1 for the first"},
        {L"switch two", L"line 1: switch needs a tab number, 1 for the first"},
        {L"wait", L"line 1: wait needs milliseconds, at most 60000"},
        {L"wait 60001", L"line 1: wait needs milliseconds, at most 60000"},
        {L"wait 99999999999999999999", L"line 1: wait needs milliseconds, at most 60000"},
        {L"keys", L"line 1: keys needs at least one key"},
        {L"keys ctrl+", L"line 1: unknown key chord \"ctrl+\""},
        {L"keys n+ctrl", L"line 1: unknown key chord \"n+ctrl\""},
        {L"keys f13", L"line 1: unknown key chord \"f13\""},
        {L"keys f0", L"line 1: unknown key chord \"f0\""},
        {L"keys enter snow", L"line 1: unknown key chord \"snow\""},
        {L"screenshot", L"line 1: screenshot needs a file name"},
        {L"click", L"line 1: click needs a button's text"},
        {L"choose  ", L"line 1: choose needs a row's text"},
    };
    for (const auto& [text, error] : cases) {
        const Script script = parseScript(text);
        EXPECT_EQ(script.error, error) << text;
        // One bad line voids the whole script: in the first case "new" was readable, yet no step
        // is returned, so a script cannot run halfway up to its mistake.
        EXPECT_TRUE(script.steps.empty()) << text;
    }
}

} // namespace
} // namespace glyphora::standin
