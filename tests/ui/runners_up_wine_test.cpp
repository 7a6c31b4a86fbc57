// @file The shipped DLL's suggestion line with a close runner-up: both names, each a link that
// selects it, Alt+1 and Alt+2 that do the same, and one name where the runner-up is not close.
#include "core/translations.h"
#include "support/combo_rows.h"
#include "support/dialog_actions.h"
#include "support/plugin_commands.h"
#include "support/plugin_over_host.h"
#include "support/thread_windows.h"
#include "ui/selection_dialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace glyphora {
namespace {

// JavaScript that TypeScript reads the same: the detector's close pair.
const std::string EITHER_SCRIPT =
    "import { readFile } from \"fs\";\n\nexport function load(path) {\n"
    "  return new Promise((resolve, reject) => {\n"
    "    readFile(path, \"utf8\", (err, data) => (err ? reject(err) : resolve(data)));\n"
    "  });\n}\n";
// Python that its runner-up only trails, and Python that a shebang names outright.
const std::string CLEAR_PYTHON =
    "import os\nimport sys\n\n\ndef main():\n"
    "    for name in os.listdir(sys.argv[1]):\n        print(name)\n\n\n"
    "if __name__ == \"__main__\":\n    main()\n";
const std::string DECLARED_PYTHON = "#!/usr/bin/env python3\n" + CLEAR_PYTHON;

std::wstring controlText(HWND control) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

class RunnersUpTest : public testing::PluginOverHost {
  protected:
    RunnersUpTest() : PluginOverHost(L"glyphora-runners-up") {}

    HWND open(const std::string& text, const char* uiLanguage = "english.xml") {
        host.uiLanguage = uiLanguage;
        start();
        plugin->notify(NPPN_NATIVELANGCHANGED, 0, host.window());
        host.document.text = text;
        plugin->runCommand(SELECT_LANGUAGE_COMMAND);
        return testing::findThreadWindow(DIALOG_CLASS, translationFor(uiLanguage).selectLanguage);
    }

    static std::wstring selected(HWND dialog) {
        const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
        return testing::comboRowText(combo,
                                     static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0)));
    }

    // The line as the user reads it: the links where they show, else the plain line.
    static std::wstring shownLine(HWND dialog) {
        const HWND links = ::GetDlgItem(dialog, IDC_SUGGESTION_LINKS);
        const HWND line = ::GetDlgItem(dialog, IDC_SUGGESTION_TEXT);
        EXPECT_NE(links, nullptr) << "the link control is there on version 6";
        EXPECT_NE(::IsWindowVisible(links) != FALSE, ::IsWindowVisible(line) != FALSE)
            << "one of the two shows";
        return controlText(line);
    }

    void TearDown() override {
        for (const HWND dialog : testing::threadWindows(DIALOG_CLASS)) {
            ::DestroyWindow(dialog);
        }
        plugin.reset();
    }
};

TEST_F(RunnersUpTest, OnlyACloseRunnerUpIsNamedAndOnlyThenAsLinks) {
    const struct {
        const char* what;
        const std::string& text;
        const wchar_t* line;
        bool links;
    } cases[] = {
        {"a close pair", EITHER_SCRIPT, L"Suggested from the text: JavaScript, or TypeScript",
         true},
        {"a clear lead", CLEAR_PYTHON, L"Suggested from the text: Python", false},
        {"a declared sign", DECLARED_PYTHON, L"Suggested from the text: Python", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND dialog = open(c.text);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(shownLine(dialog), c.line);
        const HWND links = ::GetDlgItem(dialog, IDC_SUGGESTION_LINKS);
        EXPECT_EQ(::IsWindowVisible(links) != FALSE, c.links);
        // The suggestion is selected either way: the runner-up waits for the user.
        EXPECT_EQ(selected(dialog), c.text == EITHER_SCRIPT ? L"JavaScript" : L"Python");
        ::DestroyWindow(dialog);
        plugin.reset();
    }
}

// The middle of link `link` along the link control's middle line; -1 off it.
POINT pointOverLink(HWND links, int link) {
    RECT client{};
    ::GetClientRect(links, &client);
    const int middle = (client.top + client.bottom) / 2;
    int first = -1;
    int last = -1;
    for (int x = client.left; x < client.right; ++x) {
        LHITTESTINFO hit{};
        hit.pt = {x, middle};
        if (::SendMessageW(links, LM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) != FALSE &&
            hit.item.iLink == link) {
            first = first == -1 ? x : first;
            last = x;
        }
    }
    return {first == -1 ? -1 : (first + last) / 2, middle};
}

TEST_F(RunnersUpTest, TheSecondNamesLinkOrAlt2SelectsItAndStopsTheFollowing) {
    const struct {
        const char* what;
        void (*pick)(HWND dialog);
    } cases[] = {
        {"a click on the second link",
         [](HWND dialog) {
             const HWND links = ::GetDlgItem(dialog, IDC_SUGGESTION_LINKS);
             const POINT at = pointOverLink(links, 1);
             ASSERT_NE(at.x, -1) << "no point of the link control is over its second link";
             const LPARAM where = MAKELPARAM(at.x, at.y);
             ::SendMessageW(links, WM_LBUTTONDOWN, MK_LBUTTON, where);
             ::SendMessageW(links, WM_LBUTTONUP, 0, where);
             EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, IDC_LANG_COMBO))
                 << "the list takes the keys again, so that Enter applies the name picked";
         }},
        {"Alt+2 with the focus in the list",
         [](HWND dialog) {
             // As the keyboard queues it, Alt held; the host's loop hands it to IsDialogMessage.
             const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
             const UINT scan = ::MapVirtualKeyW('2', MAPVK_VK_TO_VSC);
             ::PostMessageW(combo, WM_SYSKEYDOWN, '2',
                            static_cast<LPARAM>(1 | (scan << 16) | (1u << 29)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND dialog = open(EITHER_SCRIPT);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(selected(dialog), L"JavaScript");
        c.pick(dialog);
        host.pumpPending();
        EXPECT_EQ(selected(dialog), L"TypeScript");
        // A pick: the text's next suggestion no longer moves the selection.
        host.setText(*plugin, CLEAR_PYTHON);
        ::SendMessageW(dialog, WM_TIMER, FOLLOW_TEXT_TIMER, 0);
        EXPECT_EQ(selected(dialog), L"TypeScript");
        ::DestroyWindow(dialog);
        plugin.reset();
    }
}

TEST_F(RunnersUpTest, Alt1TakesTheFirstNameBackAndAlt2NeedsARunnerUp) {
    const HWND dialog = open(EITHER_SCRIPT);
    ASSERT_NE(dialog, nullptr);
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const auto pressAlt = [&](UINT key) {
        ::PostMessageW(combo, WM_SYSKEYDOWN, key, static_cast<LPARAM>(1 | (1u << 29)));
        host.pumpPending();
    };
    pressAlt('2');
    EXPECT_EQ(selected(dialog), L"TypeScript");
    pressAlt('1');
    EXPECT_EQ(selected(dialog), L"JavaScript");
    ::DestroyWindow(dialog);
    plugin.reset();

    const HWND single = open(CLEAR_PYTHON);
    ASSERT_NE(single, nullptr);
    ::PostMessageW(::GetDlgItem(single, IDC_LANG_COMBO), WM_SYSKEYDOWN, '2',
                   static_cast<LPARAM>(1 | (1u << 29)));
    host.pumpPending();
    EXPECT_EQ(selected(single), L"Python");
}

// The settings dialog's own loop hands the open selection dialog its keys too.
TEST_F(RunnersUpTest, Alt2ReachesTheSelectionDialogWhileSettingsIsOpen) {
    const HWND dialog = open(EITHER_SCRIPT);
    ASSERT_NE(dialog, nullptr);
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    testing::driveModal([&] { plugin->runCommand(SETTINGS_COMMAND); }, SETTINGS_TITLE,
                        [&](HWND settings) {
                            // Both taken in order by the settings loop: the key, then Cancel.
                            ::PostMessageW(combo, WM_SYSKEYDOWN, '2',
                                           static_cast<LPARAM>(1 | (1u << 29)));
                            ::PostMessageW(settings, WM_COMMAND, IDCANCEL, 0);
                        });
    EXPECT_EQ(selected(dialog), L"TypeScript");
}

// In a right-to-left language each name is its own left-to-right run, the line held right to
// left, in the plain line and the links alike.
TEST_F(RunnersUpTest, EachNameIsALeftToRightRunInARightToLeftLine) {
    const HWND dialog = open(EITHER_SCRIPT, "hebrew.xml");
    ASSERT_NE(dialog, nullptr);
    const UiTexts& texts = translationFor("hebrew.xml");
    std::wstring expected(texts.suggestedTwoFromText);
    expected.replace(expected.find(L"%s"), 2, L"\u202AJavaScript\u202C");
    expected.replace(expected.find(L"%s"), 2, L"\u202ATypeScript\u202C");
    expected = L"\u202B" + expected + L"\u202C";
    EXPECT_EQ(shownLine(dialog), expected);
    const std::wstring links = controlText(::GetDlgItem(dialog, IDC_SUGGESTION_LINKS));
    EXPECT_NE(links.find(L"\u202A<a>JavaScript</a>\u202C"), std::wstring::npos) << links;
    EXPECT_NE(links.find(L"\u202A<a>TypeScript</a>\u202C"), std::wstring::npos) << links;
}

} // namespace
} // namespace glyphora
