// @file The About box: its links, and the box itself in a process that runs on common controls
// version 6, as the editor does: its parts, its links by mouse and keyboard, and the ways it
// closes.
#include "core/about_text.h"
#include "core/host_dark_mode.h"
#include "core/translations.h"
#include "host/plugin_state.h"
#include "support/dialog_actions.h"
#include "support/key_input.h"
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
        openAboutLink(c.href);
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

// The box's controls: its statics, its link controls, its buttons.
struct AboutBoxParts {
    std::vector<std::wstring> statics;
    std::vector<HWND> links;
    std::vector<std::wstring> linkTexts;
    std::vector<std::pair<int, std::wstring>> buttons;
};

// A function, not a lambda: the enumeration calls it CALLBACK (stdcall on x86).
BOOL CALLBACK addAboutBoxPart(HWND child, LPARAM partsAddress) {
    auto& found = *reinterpret_cast<AboutBoxParts*>(partsAddress);
    const std::wstring name = windowClassName(child);
    if (::_wcsicmp(name.c_str(), L"Static") == 0) {
        found.statics.push_back(windowText(child));
    } else if (::_wcsicmp(name.c_str(), WC_LINK) == 0) {
        found.links.push_back(child);
        found.linkTexts.push_back(windowText(child));
    } else if (::_wcsicmp(name.c_str(), L"Button") == 0) {
        found.buttons.emplace_back(::GetDlgCtrlID(child), windowText(child));
    }
    return TRUE;
}

AboutBoxParts partsOf(HWND box) {
    AboutBoxParts parts;
    ::EnumChildWindows(box, addAboutBoxPart, reinterpret_cast<LPARAM>(&parts));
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

// A notification as the link control sends it, naming `href`.
void sendLinkNotification(HWND box, UINT_PTR fromId, UINT code, const wchar_t* href) {
    NMLINK link{};
    link.hdr = {::GetDlgItem(box, static_cast<int>(fromId)), fromId, code};
    ::wcscpy_s(link.item.szUrl, href);
    ::SendMessageW(box, WM_NOTIFY, fromId, reinterpret_cast<LPARAM>(&link));
}

TEST_F(ShownAboutBoxTest, ShowsOverTheHostAndItsLinksOpenByMouseAndByKeyboard) {
    plugin = PluginState{};
    plugin.nppData = host.nppData();

    HWND box = nullptr;
    HWND owner = nullptr;
    bool hostEnabled = true;
    AboutBoxParts parts;
    std::vector<std::wstring> hrefs;
    std::vector<std::wstring> byMouse;
    std::vector<std::wstring> focusedOnTab;
    std::vector<std::wstring> byKeyboard;
    bool otherNotificationsOpened = true;
    bool openAfterLinks = false;
    const auto openedFiles = [] {
        std::vector<std::wstring> files;
        for (const ShellCall& call : shellCalls) {
            files.push_back(call.file);
        }
        shellCalls.clear();
        return files;
    };
    const auto pressOnFocus = [](UINT key) {
        testing::postKeyPress(::GetFocus(), key);
        return true;
    };
    const auto noteFocus = [&] {
        focusedOnTab.push_back(windowClassName(::GetFocus()));
        return true;
    };
    TimerScript script({
        [&] {
            box = findThreadWindow(DIALOG_CLASS, ABOUT_TITLE);
            return box != nullptr;
        },
        [&] {
            owner = ::GetWindow(box, GW_OWNER);
            hostEnabled = ::IsWindowEnabled(host.window()) != FALSE;
            parts = partsOf(box);
            for (const HWND link : parts.links) {
                hrefs.push_back(clickLink(link, 0));
                hrefs.push_back(clickLink(link, 1));
            }
            byMouse = openedFiles();
            // Only a click or Enter on a link of a link control opens anything.
            for (const UINT code : {NM_SETFOCUS, NM_KILLFOCUS, NM_DBLCLK, NM_HOVER}) {
                sendLinkNotification(box, IDC_ABOUT_WEBSITE_LINK, code, L"website");
                sendLinkNotification(box, IDC_ABOUT_CONTACT_LINK, code, L"email");
            }
            sendLinkNotification(box, IDOK, NM_CLICK, L"website");
            sendLinkNotification(box, IDC_ABOUT_WEBSITE_LABEL, NM_CLICK, L"website");
            otherNotificationsOpened = !shellCalls.empty();
            shellCalls.clear();
            // The keys start from OK, where the focus is as the box opens.
            ::SetFocus(::GetDlgItem(box, IDOK));
            return true;
        },
        // Tab from OK reaches the first link control; Enter opens its link; Tab steps to the
        // second, and Enter opens that.
        [&] { return pressOnFocus(VK_TAB); },
        noteFocus,
        [&] { return pressOnFocus(VK_RETURN); },
        [&] { return pressOnFocus(VK_TAB); },
        noteFocus,
        [&] { return pressOnFocus(VK_RETURN); },
        [&] {
            byKeyboard = openedFiles();
            openAfterLinks = ::IsWindow(box) != FALSE;
            testing::clickButton(box, IDOK);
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

    // The content's plain text in statics around the two link lines, the blank lines between
    // them become gaps; each link line's label a static of its own, its link alone in a link
    // control.
    EXPECT_EQ(parts.statics,
              (std::vector<std::wstring>{L"Glyphora Plugin",
                                         L"Version: 1.1\nMade by the Glyphora developers.",
                                         splitAtLinkLines(aboutContentText(englishTexts())).below,
                                         L"Website: ", L"Contact: "}));
    EXPECT_EQ(parts.linkTexts,
              (std::vector<std::wstring>{L"<a href=\"website\">https://glyphora.example.org</a>",
                                         L"<a href=\"email\">hello@glyphora.example.org</a>"}));
    EXPECT_EQ(parts.buttons, (std::vector<std::pair<int, std::wstring>>{{IDOK, L"OK"}}));

    const std::vector<std::wstring> both{L"https://glyphora.example.org",
                                         L"mailto:hello@glyphora.example.org"};
    // Each link control holds one link: there is no second to click in either.
    EXPECT_EQ(hrefs, (std::vector<std::wstring>{L"website", L"", L"email", L""}));
    EXPECT_EQ(byMouse, both);
    EXPECT_FALSE(otherNotificationsOpened);
    EXPECT_EQ(focusedOnTab, (std::vector<std::wstring>{WC_LINK, WC_LINK}));
    EXPECT_EQ(byKeyboard, both);
    EXPECT_TRUE(openAfterLinks) << "a link closed the box";
}

// The shipped DLL's "About" command. No link is clicked here: that would start a browser.
TEST_F(ShownAboutBoxTest, CommandReturnsOnceTheBoxIsClosed) {
    using Closing = void (*)(HWND box);
    const struct {
        const char* label;
        Closing close;
    } cases[] = {
        {"OK button clicked", [](HWND box) { testing::clickButton(box, IDOK); }},
        {"Enter", [](HWND box) { testing::postKeyPress(::GetDlgItem(box, IDOK), VK_RETURN); }},
        {"Escape", [](HWND box) { testing::postKeyPress(::GetDlgItem(box, IDOK), VK_ESCAPE); }},
        {"close box", [](HWND box) { ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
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

// The box's client area as the screen shows it, read into a 32-bit DIB once every part has
// painted. The test runs alone, so no other program's window covers the box.
class BoxPicture {
  public:
    explicit BoxPicture(HWND box) {
        ::RedrawWindow(box, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        RECT client{};
        ::GetClientRect(box, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        const HDC boxDc = ::GetDC(box);
        dc_ = ::CreateCompatibleDC(boxDc);
        void* bits = nullptr;
        bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<const DWORD*>(bits);
        const HGDIOBJ previous = ::SelectObject(dc_, bitmap_);
        ::BitBlt(dc_, 0, 0, width_, height_, boxDc, 0, 0, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(dc_, previous);
        ::ReleaseDC(box, boxDc);
    }
    ~BoxPicture() {
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    BoxPicture(const BoxPicture&) = delete;
    BoxPicture& operator=(const BoxPicture&) = delete;

    // The share of the pixels in `colour`, 0 to 1, of the whole box or of `area` in it.
    double shareOf(COLORREF colour) const { return shareOf(colour, RECT{0, 0, width_, height_}); }
    double shareOf(COLORREF colour, RECT area) const {
        area.left = std::max(area.left, 0L);
        area.top = std::max(area.top, 0L);
        area.right = std::min(area.right, static_cast<LONG>(width_));
        area.bottom = std::min(area.bottom, static_cast<LONG>(height_));
        if (bits_ == nullptr || area.right <= area.left || area.bottom <= area.top) {
            return 0;
        }
        const DWORD wanted =
            (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                count += (bits_[y * width_ + x] & 0xFFFFFF) == wanted ? 1 : 0;
            }
        }
        return static_cast<double>(count) / ((area.right - area.left) * (area.bottom - area.top));
    }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    const DWORD* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Colours of the stand-in's own, none of them a system colour, so that a pixel in one of them
// can only come from the host.
constexpr HostDarkModeColours HOST_DARK{
    RGB(0x20, 0x21, 0x22), RGB(0x30, 0x31, 0x33), RGB(0x44, 0x47, 0x4A), RGB(0x10, 0x11, 0x12),
    RGB(0x50, 0x10, 0x10), RGB(0xE0, 0xE3, 0xE6), RGB(0xC0, 0xC1, 0xC2), RGB(0x80, 0x81, 0x82),
    RGB(0x60, 0x90, 0xF0), RGB(0x64, 0x69, 0x6E), RGB(0x9B, 0x9C, 0x9D), RGB(0x48, 0x49, 0x4A)};

// The text colour of a DC the box has not coloured.
constexpr COLORREF UNTOUCHED = RGB(1, 2, 3);

// The colour the box gives a piece of the link control's text, asked as the control asks it.
COLORREF customTextColour(HWND box, bool link) {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(dc, UNTOUCHED);
    RECT rect{0, 0, 10, 10};
    NMCUSTOMTEXT piece{};
    piece.hdr = {::GetDlgItem(box, IDC_ABOUT_WEBSITE_LINK), IDC_ABOUT_WEBSITE_LINK, NM_CUSTOMTEXT};
    piece.hDC = dc;
    piece.lpString = L"text";
    piece.nCount = 4;
    piece.lpRect = &rect;
    piece.fLink = link ? TRUE : FALSE;
    ::SendMessageW(box, WM_NOTIFY, IDC_ABOUT_WEBSITE_LINK, reinterpret_cast<LPARAM>(&piece));
    const COLORREF colour = ::GetTextColor(dc);
    ::DeleteDC(dc);
    return colour;
}

// The text colour the box gives a static, asked as the static asks it.
COLORREF staticTextColour(HWND box, HWND control) {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(dc, UNTOUCHED);
    ::SendMessageW(box, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(control));
    const COLORREF colour = ::GetTextColor(dc);
    ::DeleteDC(dc);
    return colour;
}

// A control's rectangle in the box's client coordinates.
RECT placeIn(HWND box, HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

struct LabelColours {
    COLORREF answered = 0;
    double hostText = 0; // the share of its pixels in the host's text colour
    double black = 0;
};

// Dark: the background, the heading and the link lines' labels in the host's colours, and the
// link controls' text and links given them. Light: none of the host's colours; the system's face
// colour as before. Wine's link control asks nothing of its text colours and draws its own: only
// Windows shows the links in the host's colours, and the labels are statics so that they follow
// the host's theme on both.
TEST_F(ShownAboutBoxTest, PaintsInTheHostsDarkColoursOnlyWhileTheHostIsDark) {
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        host.dark.enabled = dark;
        host.dark.colours = HOST_DARK;
        LoadedPlugin module;
        ASSERT_TRUE(module.loaded());
        module.setInfo(host.nppData());
        double background = 0, text = 0, face = 0;
        COLORREF contentText = 0, linkText = 0;
        std::vector<LabelColours> labels;
        testing::driveModal(
            [&] { module.runCommand(ABOUT_COMMAND); }, ABOUT_TITLE,
            [&](HWND box) {
                const BoxPicture picture(box);
                background = picture.shareOf(HOST_DARK.background);
                text = picture.shareOf(HOST_DARK.text);
                face = picture.shareOf(::GetSysColor(COLOR_3DFACE));
                contentText = customTextColour(box, false);
                linkText = customTextColour(box, true);
                for (const int id : {IDC_ABOUT_WEBSITE_LABEL, IDC_ABOUT_CONTACT_LABEL}) {
                    const HWND label = ::GetDlgItem(box, id);
                    const RECT area = placeIn(box, label);
                    labels.push_back({staticTextColour(box, label),
                                      picture.shareOf(HOST_DARK.text, area),
                                      picture.shareOf(RGB(0, 0, 0), area)});
                }
                testing::clickButton(box, IDOK);
            });
        if (dark) {
            EXPECT_GT(background, 0.5);
            EXPECT_GT(text, 0.0) << "the heading";
            EXPECT_EQ(contentText, HOST_DARK.text);
            EXPECT_EQ(linkText, HOST_DARK.linkText);
            for (const LabelColours& label : labels) {
                EXPECT_EQ(label.answered, HOST_DARK.text);
                EXPECT_GT(label.hostText, 0.0) << "the label is drawn in the host's text colour";
                EXPECT_EQ(label.black, 0.0) << "dark text on the dark background";
            }
        } else {
            EXPECT_EQ(background + text, 0.0);
            EXPECT_GT(face, 0.5);
            EXPECT_EQ(contentText, UNTOUCHED) << "the system's colours stay";
            EXPECT_EQ(linkText, UNTOUCHED) << "the system's colours stay";
            for (const LabelColours& label : labels) {
                EXPECT_NE(label.answered, HOST_DARK.text);
                EXPECT_EQ(label.hostText, 0.0);
            }
        }
        EXPECT_EQ(labels.size(), 2u);
    }
}

// The editor's theming as the test plays it: a subclass of the box that answers the colour
// messages of the box and its controls before the box's own procedure, with a brush of its own.
struct HostTheming {
    HBRUSH brush = ::CreateSolidBrush(HOST_DARK.background);
    ~HostTheming() { ::DeleteObject(brush); }
};

LRESULT CALLBACK themeAsTheHost(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR themingAddress) {
    const auto& theming = *reinterpret_cast<const HostTheming*>(themingAddress);
    switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        ::SetTextColor(reinterpret_cast<HDC>(wParam), HOST_DARK.text);
        ::SetBkColor(reinterpret_cast<HDC>(wParam), HOST_DARK.background);
        return reinterpret_cast<LRESULT>(theming.brush);
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(dialog, themeAsTheHost, id);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(dialog, message, wParam, lParam);
}

// The host's brush outlives every paint of the box, which stays dark where the host themes it:
// Wine's link control deletes the brush it is given, and the host's would then paint nothing.
TEST_F(ShownAboutBoxTest, StaysDarkUnderTheHostsThemingOverRepaints) {
    host.dark.enabled = true;
    host.dark.colours = HOST_DARK;
    HostTheming theming;
    host.dark.themeDialog = [&theming](HWND dialog) {
        ::SetWindowSubclass(dialog, themeAsTheHost, 1, reinterpret_cast<DWORD_PTR>(&theming));
    };
    LoadedPlugin module;
    ASSERT_TRUE(module.loaded());
    module.setInfo(host.nppData());
    std::vector<double> backgrounds;
    std::vector<double> white;
    std::vector<bool> brushAlive;
    testing::driveModal([&] { module.runCommand(ABOUT_COMMAND); }, ABOUT_TITLE,
                        [&](HWND box) {
                            for (int paint = 0; paint < 2; ++paint) {
                                const BoxPicture picture(box);
                                backgrounds.push_back(picture.shareOf(HOST_DARK.background));
                                white.push_back(picture.shareOf(RGB(0xFF, 0xFF, 0xFF)));
                                brushAlive.push_back(::GetObjectType(theming.brush) == OBJ_BRUSH);
                            }
                            testing::clickButton(box, IDOK);
                        });
    ASSERT_EQ(backgrounds.size(), 2u);
    for (std::size_t paint = 0; paint < backgrounds.size(); ++paint) {
        SCOPED_TRACE(::testing::Message() << "paint " << paint + 1);
        EXPECT_TRUE(brushAlive[paint]) << "the host's brush was deleted";
        EXPECT_GT(backgrounds[paint], 0.5);
        // The OK button's face is the system's; nothing else of the box may be white.
        EXPECT_LT(white[paint], 0.05);
    }
}

} // namespace
} // namespace glyphora
