// @file The About box: its content text, its link callback, and the task dialog itself in a
// process that runs on common controls version 6, as the editor does.
#include "core/translations.h"
#include "host/plugin_state.h"
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "support/timer_script.h"
#include "ui/about_box.h"
#include "ui/test_seams.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using testing::findThreadWindow;
using testing::LoadedPlugin;
using testing::ScratchDir;
using testing::StandInHost;
using testing::threadWindows;
using testing::TimerScript;
using testing::windowClassName;
using testing::windowText;

const std::wstring EXPECTED_CONTENT =
    L"Version: 1.1\n"
    L"Made by the Glyphora developers.\n"
    L"\n"
    L"Website: <a href=\"website\">https://glyphora.example.org</a>\n"
    L"Contact: <a href=\"email\">hello@glyphora.example.org</a>\n"
    L"\n"
    L"Description: This plug-in allows you to quickly select the programming language for the "
    L"current tab, and by consequence the corresponding syntax highlighting.\n"
    L"\n"
    L"Features:\n"
    L"\u2022 Select programming language from dropdown menu.\n"
    L"\u2022 Auto-show selection dialog on new tabs (can be turned off).\n"
    L"\u2022 Pin favorite languages on top of the list for quick access.\n"
    L"  (when favorites are full, the oldest one (first in) is put out).\n"
    L"\u2022 Configurable favorite list size.\n"
    L"\n"
    L"The author gladly welcomes your feedback and suggestions.\n"
    L"\n";

struct ShellCall {
    HWND owner;
    std::wstring verb;
    std::wstring file;
    bool hasParameters;
    bool hasDirectory;
    INT show;
};

std::vector<ShellCall> shellCalls;

HINSTANCE WINAPI recordShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                    LPCWSTR directory, INT show) {
    shellCalls.push_back({owner, verb != nullptr ? verb : L"(null)",
                          file != nullptr ? file : L"(null)", parameters != nullptr,
                          directory != nullptr, show});
    return reinterpret_cast<HINSTANCE>(42); // ShellExecuteW's success: above 32
}

class AboutBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shellCalls.clear();
        setShellExecute(recordShellExecute);
    }
    void TearDown() override { setShellExecute(nullptr); }
};

TEST_F(AboutBoxTest, ContentTextIsExact) {
    EXPECT_EQ(aboutContentText(), EXPECTED_CONTENT);
}

std::vector<std::wstring> linesOf(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::size_t occurrences(const std::wstring& text, std::wstring_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::wstring::npos;
         at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// In every language: sixteen lines and two line feeds, the two links exactly as in English on
// their own lines, the version number, the bullets and the indented line.
TEST_F(AboutBoxTest, EveryTranslationKeepsTheLinksAndTheLineStructure) {
    for (const UiTexts& texts : allTranslations()) {
        SCOPED_TRACE(texts.fileName);
        useTranslation(texts);
        const std::wstring content = aboutContentText();
        const std::vector<std::wstring> lines = linesOf(content);
        ASSERT_EQ(lines.size(), 18u) << "16 lines, then two line feeds";
        EXPECT_EQ(lines[16], L"");
        EXPECT_EQ(lines[17], L"");
        EXPECT_EQ(occurrences(content, L"<a "), 2u);
        EXPECT_EQ(occurrences(content, L"</a>"), 2u);
        EXPECT_TRUE(lines[3].ends_with(L"<a href=\"website\">https://glyphora.example.org</a>"));
        EXPECT_TRUE(lines[4].ends_with(L"<a href=\"email\">hello@glyphora.example.org</a>"));
        EXPECT_TRUE(lines[0].ends_with(L"1.1"));
        for (const std::size_t bullet : {9u, 10u, 11u, 13u}) {
            EXPECT_TRUE(lines[bullet].starts_with(L"\u2022 ")) << "line " << bullet + 1;
        }
        EXPECT_TRUE(lines[12].starts_with(L"  ")) << "line 13";
        for (const std::size_t empty : {2u, 5u, 7u, 14u}) {
            EXPECT_EQ(lines[empty], L"") << "line " << empty + 1;
        }
    }
    useTranslation(englishTexts());
    EXPECT_EQ(aboutContentText(), EXPECTED_CONTENT);
}

TEST_F(AboutBoxTest, OnlyTheTwoHrefsOpenAndEachItsOwnTarget) {
    const struct {
        const wchar_t* href;
        const wchar_t* opens; // null: nothing
    } cases[] = {
        {L"website", L"https://glyphora.example.org"},
        {L"email", L"mailto:hello@glyphora.example.org"},
        {L"Website", nullptr},
        {L"WEBSITE", nullptr},
        {L"websites", nullptr},
        {L"websit", nullptr},
        {L"Email", nullptr},
        {L"email ", nullptr},
        {L" email", nullptr},
        {L"", nullptr},
        {L"https://glyphora.example.org", nullptr},
        {L"mailto:hello@glyphora.example.org", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "href \"" << std::wstring(c.href) << "\"");
        shellCalls.clear();
        EXPECT_EQ(aboutBoxCallback(nullptr, TDN_HYPERLINK_CLICKED, 0,
                                   reinterpret_cast<LPARAM>(c.href), 0),
                  S_OK);
        if (c.opens == nullptr) {
            EXPECT_TRUE(shellCalls.empty());
            continue;
        }
        ASSERT_EQ(shellCalls.size(), 1u);
        const ShellCall& call = shellCalls.front();
        EXPECT_EQ(call.owner, nullptr);
        EXPECT_EQ(call.verb, L"open");
        EXPECT_EQ(call.file, c.opens);
        EXPECT_FALSE(call.hasParameters);
        EXPECT_FALSE(call.hasDirectory);
        EXPECT_EQ(call.show, SW_SHOWNORMAL);
    }
}

TEST_F(AboutBoxTest, OtherNotificationsOpenNothingAndLetTheBoxClose) {
    // S_OK for a button click is what lets OK close the box.
    for (const UINT code : {TDN_CREATED, TDN_NAVIGATED, TDN_BUTTON_CLICKED, TDN_TIMER,
                            TDN_DESTROYED, TDN_RADIO_BUTTON_CLICKED, TDN_DIALOG_CONSTRUCTED,
                            TDN_VERIFICATION_CLICKED, TDN_HELP, TDN_EXPANDO_BUTTON_CLICKED}) {
        EXPECT_EQ(aboutBoxCallback(nullptr, code, IDOK, reinterpret_cast<LPARAM>(L"website"), 0),
                  S_OK)
            << "notification " << code;
    }
    EXPECT_TRUE(shellCalls.empty());
}

// The process has version 6 of the common controls loaded, as the editor has.
class ShownAboutBoxTest : public AboutBoxTest {
  protected:
    StandInHost host;
    ScratchDir dir{L"glyphora-about"};
    HMODULE commonControls = nullptr;

    void SetUp() override {
        AboutBoxTest::SetUp();
        commonControls = ::LoadLibraryW(L"comctl32.dll");
        ASSERT_NE(::GetProcAddress(::GetModuleHandleW(L"comctl32.dll"), MAKEINTRESOURCEA(345)),
                  nullptr)
            << "no TaskDialogIndirect: is the test program's manifest in place?";
        host.configDir = dir.path();
    }
    void TearDown() override {
        ::FreeLibrary(commonControls);
        AboutBoxTest::TearDown();
    }
};

// Wine makes the task dialog of ordinary controls (a static, a link control, buttons), so a
// test can read it; Windows draws its content itself.
struct AboutBoxParts {
    std::vector<std::wstring> statics;
    HWND link = nullptr;
    std::wstring linkText;
    std::vector<std::pair<int, std::wstring>> buttons;
};

AboutBoxParts partsOf(HWND box) {
    AboutBoxParts parts;
    ::EnumChildWindows(
        box,
        [](HWND child, LPARAM partsAddress) -> BOOL {
            auto& found = *reinterpret_cast<AboutBoxParts*>(partsAddress);
            const std::wstring name = windowClassName(child);
            if (::_wcsicmp(name.c_str(), L"Static") == 0) {
                found.statics.push_back(windowText(child));
            } else if (::_wcsicmp(name.c_str(), WC_LINK) == 0) {
                found.link = child;
                found.linkText = windowText(child);
            } else if (::_wcsicmp(name.c_str(), L"Button") == 0) {
                found.buttons.emplace_back(::GetDlgCtrlID(child), windowText(child));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&parts));
    return parts;
}

// Clicks link `index` of a link control with the mouse, where the control says it is, and
// returns its href; empty when the control has no such link.
std::wstring clickLink(HWND link, int index) {
    RECT client{};
    ::GetClientRect(link, &client);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            LHITTESTINFO hit{};
            hit.pt = POINT{x, y};
            if (::SendMessageW(link, LM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) &&
                hit.item.iLink == index) {
                ::SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                ::SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                return hit.item.szUrl;
            }
        }
    }
    return {};
}

TEST_F(ShownAboutBoxTest, ShowsOverTheHostAndItsLinksReachTheCallback) {
    plugin = PluginState{};
    plugin.nppData = host.nppData();

    HWND box = nullptr;
    HWND owner = nullptr;
    bool hostEnabled = true;
    AboutBoxParts parts;
    std::vector<std::wstring> hrefs;
    bool openAfterClicks = false;
    TimerScript script({
        [&] {
            box = findThreadWindow(DIALOG_CLASS, ABOUT_TITLE);
            return box != nullptr;
        },
        [&] {
            owner = ::GetWindow(box, GW_OWNER);
            hostEnabled = ::IsWindowEnabled(host.window()) != FALSE;
            parts = partsOf(box);
            if (parts.link != nullptr) {
                hrefs.push_back(clickLink(parts.link, 0));
                hrefs.push_back(clickLink(parts.link, 1));
            }
            openAfterClicks = ::IsWindow(box) != FALSE;
            ::SendMessageW(box, TDM_CLICK_BUTTON, IDOK, 0);
            return true;
        },
    });
    showAboutBox();

    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.gaveUp());
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_EQ(owner, host.window());
    EXPECT_FALSE(hostEnabled) << "the box is to be modal over the host window";
    EXPECT_TRUE(::IsWindowEnabled(host.window()));

    EXPECT_NE(std::find(parts.statics.begin(), parts.statics.end(), L"Glyphora Plugin"),
              parts.statics.end());
    ASSERT_NE(parts.link, nullptr) << "no link control: hyperlinks are not enabled";
    EXPECT_EQ(parts.linkText, EXPECTED_CONTENT);
    EXPECT_EQ(parts.buttons, (std::vector<std::pair<int, std::wstring>>{{IDOK, L"OK"}}));

    EXPECT_EQ(hrefs, (std::vector<std::wstring>{L"website", L"email"}));
    ASSERT_EQ(shellCalls.size(), 2u);
    EXPECT_EQ(shellCalls[0].file, L"https://glyphora.example.org");
    EXPECT_EQ(shellCalls[1].file, L"mailto:hello@glyphora.example.org");
    EXPECT_TRUE(openAfterClicks);
}

// The shipped DLL's "About" command. No link is clicked here: that would start a browser.
TEST_F(ShownAboutBoxTest, CommandReturnsOnceTheBoxIsClosed) {
    using Closing = void (*)(HWND box);
    const struct {
        const char* label;
        Closing close;
    } cases[] = {
        {"OK by the task dialog's message",
         [](HWND box) { ::SendMessageW(box, TDM_CLICK_BUTTON, IDOK, 0); }},
        {"OK button clicked",
         [](HWND box) { ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }},
        {"close box", [](HWND box) { ::PostMessageW(box, WM_CLOSE, 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LoadedPlugin module;
        ASSERT_TRUE(module.loaded());
        module.setInfo(host.nppData());

        HWND box = nullptr;
        HWND owner = nullptr;
        TimerScript script({[&] {
            box = findThreadWindow(DIALOG_CLASS, ABOUT_TITLE);
            if (box == nullptr) {
                return false;
            }
            owner = ::GetWindow(box, GW_OWNER);
            c.close(box);
            return true;
        }});
        module.runCommand(ABOUT_COMMAND);

        EXPECT_TRUE(script.finished()) << "no About box was shown inside the command";
        EXPECT_FALSE(script.gaveUp()) << "the box had to be closed by the test";
        EXPECT_EQ(owner, host.window());
        EXPECT_FALSE(::IsWindow(box));
        EXPECT_TRUE(threadWindows(DIALOG_CLASS, ABOUT_TITLE).empty());
        EXPECT_TRUE(::IsWindowEnabled(host.window()));
    }
}

} // namespace
} // namespace glyphora
