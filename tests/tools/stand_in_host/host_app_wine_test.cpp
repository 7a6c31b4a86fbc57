// @file The stand-in host with the shipped DLL: Plugins menu, notifications, answers, loop,
// program.
#include "core/host_catalogue.h"
#include "stand_in_host/buffer_ids.h"
#include "stand_in_host/host_app.h"
#include "stand_in_host/host_script.h"
#include "stand_in_host/screen_capture.h"
#include "support/buffer_id_text.h"
#include "support/plugin_commands.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "win/utf8_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace glyphora::standin {
namespace {

using glyphora::testing::bufferIdText;
using glyphora::testing::readFileBytes;
using glyphora::testing::ScratchDir;
using glyphora::testing::windowText;
using glyphora::testing::writeFileBytes;
using Log = std::vector<std::wstring>;

const std::string AUTO_SHOW_OFF = "MaxFavorites=5\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=\r\n";

// Holds one scratch configuration folder and one running host per test. An ASSERT that fails
// inside start() leaves only start(), so the test body still goes on after it.
class HostAppTest : public ::testing::Test {
  protected:
    // Declared before the host, so it is destroyed after it: the folder is removed once the host
    // is gone.
    ScratchDir config{L"glyphora-host-app"};
    std::unique_ptr<HostApp> host;
    // Index of the first log line that newLines() has not yet returned.
    std::size_t mark = 0;

    // With auto-show off the module asks nothing on new tabs, so only the host's own
    // notifications show in the log (and no dialog opens).
    void start(std::vector<std::wstring> files = {}, bool autoShow = false,
               std::wstring configDir = L"", std::string uiLanguage = "",
               EditorRelease release = EditorRelease::Current,
               std::vector<std::wstring> userLanguages = {}) {
        // Written before the host exists, because the module asks for its configuration folder
        // during start-up. With autoShow true no file is written, and the module begins with its
        // own defaults.
        if (!autoShow) {
            ASSERT_TRUE(writeFileBytes(config.file(L"Glyphora.ini"), AUTO_SHOW_OFF));
        }
        // On a repeated start() the new HostApp is constructed first and the assignment then
        // destroys the old one; a test that needs the old one gone earlier resets the pointer
        // itself.
        host = std::make_unique<HostApp>(HostOptions{configDir.empty() ? config.path() : configDir,
                                                     L"", std::move(files), std::move(uiLanguage),
                                                     release, std::move(userLanguages)});
        // The last log line gives the reason when the host cannot start, as
        // WithoutTheModuleItDoesNotStart shows.
        ASSERT_TRUE(host->start()) << (host->log().empty() ? L"" : host->log().back());
        // Skips the start-up lines; tests that check those read host->log() whole.
        mark = host->log().size();
    }

    // What was logged since the last call (or since start-up).
    Log newLines() {
        // Reading moves the mark to the end, so each line is returned once and a bare call serves
        // to discard what has been logged so far.
        const Log& log = host->log();
        Log lines(log.begin() + static_cast<std::ptrdiff_t>(mark), log.end());
        mark = log.size();
        return lines;
    }

    // The first line of the log after a start with the default folder: the module asks where its
    // settings live before any tab is activated.
    std::wstring configAnswer() const {
        return L"NPPM_GETPLUGINSCONFIGDIR = \"" + config.path() + L"\"";
    }

    // SendMessageW returns after the window procedure has handled the message, so a test can check
    // the effect on the next line.
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(host->window(), message, wParam, lParam);
    }

    // The extension the host reports for the current tab, dot included, or an empty string when
    // the name has none.
    std::wstring extensionAnswer() const {
        wchar_t buffer[HOST_PATH_LENGTH];
        // With the buffer full of question marks, an empty result can only come from a terminator
        // the host wrote, not from memory that happened to be zero.
        std::fill(std::begin(buffer), std::end(buffer), L'?');
        send(NPPM_GETEXTPART, HOST_PATH_LENGTH, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
};

// Looks up by position because an entry that opens a submenu has no command id to search for. The
// zeroed buffer makes a failed lookup an empty string; text over 127 characters is cut.
std::wstring menuText(HMENU menu, int position) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return text;
}

TEST_F(HostAppTest, PluginsMenuListsTheModuleCommandsUnderItsName) {
    start();
    const HMENU bar = host->menuBar();
    // Positions count from 0, so Plugins is the third entry on the bar.
    ASSERT_EQ(menuText(bar, 2), L"&Plugins");
    const HMENU plugins = ::GetSubMenu(bar, 2);
    ASSERT_EQ(::GetMenuItemCount(plugins), 1);
    EXPECT_EQ(menuText(plugins, 0), L"Glyphora");
    const HMENU own = ::GetSubMenu(plugins, 0);
    ASSERT_NE(own, nullptr);
    const auto& names = ENGLISH_COMMAND_NAMES;
    // The count includes separators, since an empty name in the table stands for one.
    ASSERT_EQ(::GetMenuItemCount(own), static_cast<int>(std::size(names)));
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
        SCOPED_TRACE(i);
        const UINT state = ::GetMenuState(own, static_cast<UINT>(i), MF_BYPOSITION);
        // Compared in both directions: an empty name must be a separator, and a named command must
        // not be one.
        EXPECT_EQ((state & MF_SEPARATOR) != 0, *names[i] == L'\0');
        if (*names[i] == L'\0') {
            continue;
        }
        EXPECT_EQ(menuText(own, i), names[i]);
        // The host numbers the commands; the module's records carry those numbers.
        EXPECT_EQ(::GetMenuItemID(own, i), FIRST_PLUGIN_COMMAND_ID + static_cast<UINT>(i));
        EXPECT_EQ(state & MF_CHECKED, 0u);
    }
}

TEST_F(HostAppTest, StartUpAndTabActionsSendTheEditorsNotificationsInOrder) {
    start();
    // Compares the whole log, since start() has already moved the mark past these lines. The first
    // tab is activated before NPPN_READY is sent.
    EXPECT_EQ(host->log(),
              (Log{configAnswer(), L"NPPN_BUFFERACTIVATED " + bufferIdText(1), L"NPPN_READY",
                   L"NPPM_GETNATIVELANGFILENAME = 0", L"NPPM_GETMENUHANDLE 0x0"}));

    // The tab from start-up is buffer 1, so these three become 2, 3 and 4, in tab order as well.
    host->newTab();
    host->openFile(L"Makefile");
    host->openFile(L"a.txt");
    EXPECT_EQ(newLines(), (Log{L"NPPN_BUFFERACTIVATED " + bufferIdText(2),
                               L"NPPN_BUFFERACTIVATED " + bufferIdText(3),
                               L"NPPN_BUFFERACTIVATED " + bufferIdText(4)}));

    host->switchTo(0);
    host->switchTo(0);           // already current: no activation
    host->openFile(L"Makefile"); // already open: switches to it
    EXPECT_EQ(newLines(), (Log{L"NPPN_BUFFERACTIVATED " + bufferIdText(1),
                               L"NPPN_BUFFERACTIVATED " + bufferIdText(3)}));

    // The tabs hold buffers 1, 2, 3, 4 and index 2 is buffer 3. The close is announced before the
    // neighbour, buffer 4, is activated.
    host->closeTab(2); // Makefile, the current tab: its right-hand neighbour takes over
    host->closeTab(0); // "new 1", not current: nothing else becomes active
    EXPECT_EQ(newLines(), (Log{L"NPPN_FILEBEFORECLOSE " + bufferIdText(3),
                               L"NPPN_BUFFERACTIVATED " + bufferIdText(4),
                               L"NPPN_FILEBEFORECLOSE " + bufferIdText(1)}));
    // Stops the test here on a wrong count, because the next lines index into the tabs.
    ASSERT_EQ(host->tabs().open.size(), 2u);
    EXPECT_EQ(tabLabel(host->tabs().open[0]), L"new 2");
    EXPECT_EQ(tabLabel(host->tabs().open[host->tabs().current]), L"a.txt");

    host->exit();
    EXPECT_EQ(newLines(), (Log{L"NPPN_BEFORESHUTDOWN"}));
    EXPECT_EQ(host->window(), nullptr);
    // The window is already gone, so run() has to return at once with success instead of waiting
    // for messages.
    EXPECT_EQ(host->run(), 0);
}

// The replacement tab gets the next buffer id, 2, but is labelled "new 1": a.txt used up an id
// without using up a number for unnamed tabs.
TEST_F(HostAppTest, ClosingTheLastTabLeavesAFreshOne) {
    start({L"a.txt"});
    host->closeTab(0);
    EXPECT_EQ(newLines(), (Log{L"NPPN_FILEBEFORECLOSE " + bufferIdText(1),
                               L"NPPN_BUFFERACTIVATED " + bufferIdText(2)}));
    ASSERT_EQ(host->tabs().open.size(), 1u);
    EXPECT_EQ(tabLabel(host->tabs().open[0]), L"new 1");
}

TEST_F(HostAppTest, ConfigDirectoryIsMadeAndGivenWithoutATrailingBackslash) {
    // Two levels deep with neither level present, so the host has to create the parent folder as
    // well.
    const std::wstring nested = config.file(L"made\\on start");
    start({L"a.txt"}, true, nested + L"\\");
    wchar_t dir[HOST_PATH_LENGTH] = {};
    send(NPPM_GETPLUGINSCONFIGDIR, HOST_PATH_LENGTH, reinterpret_cast<LPARAM>(dir));
    EXPECT_EQ(std::wstring(dir), nested);
    EXPECT_NE(::GetFileAttributesW(nested.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(HostAppTest, AnswersTheModulesRequestsAtFullWidth) {
    // Buffer ids do not fit in 32 bits, so an id cut to its low half anywhere on the way fails to
    // match these.
    const BufferId first = standin::BUFFER_ID_BASE + 1;
    const BufferId second = standin::BUFFER_ID_BASE + 2;
    start({L"a.txt", L"Makefile"});
    // The file opened last is the current one, hence Makefile, whose name has no extension.
    EXPECT_EQ(send(NPPM_GETCURRENTBUFFERID), static_cast<LRESULT>(second));
    EXPECT_EQ(extensionAnswer(), L"");
    host->switchTo(0);
    EXPECT_EQ(send(NPPM_GETCURRENTBUFFERID), static_cast<LRESULT>(first));
    EXPECT_EQ(extensionAnswer(), L".txt");
    host->newTab();
    EXPECT_EQ(extensionAnswer(), L"");
    host->switchTo(0);
    EXPECT_EQ(host->statusText(0), L"Normal text");
    EXPECT_EQ(host->statusText(1), L"Buffer " + bufferIdText(1));

    // Language requests: to the buffer named, at full width; out-of-range values change nothing.
    send(NPPM_SETCURRENTLANGTYPE, first, 22);
    EXPECT_EQ(host->statusText(0), L"Python");
    // Makefile is in the background here, so the status bar still shows a.txt's language; the C++
    // set by this line appears after switchTo(1).
    send(NPPM_SETCURRENTLANGTYPE, second, 3);
    // None of these three may take effect: the low half of the id names no open buffer, 96 is one
    // past the last language id, 95, and -1 lies below the range.
    send(NPPM_SETCURRENTLANGTYPE, standin::narrowedBufferId(first), 10);
    send(NPPM_SETCURRENTLANGTYPE, first, 96);
    send(NPPM_SETCURRENTLANGTYPE, first, -1);
    EXPECT_EQ(host->statusText(0), L"Python");
    host->switchTo(1);
    EXPECT_EQ(host->statusText(0), L"C++");
    // The unnamed tab was never addressed, so it must still have language 0.
    EXPECT_EQ(host->tabs().open[2].langId, 0);
}

// NPPM_GETLANGUAGENAME as the module asks it: the length first, then into a buffer that fits.
std::wstring languageName(HWND host, WPARAM langId) {
    // A null buffer asks for the length alone, without the terminator. A release that does not
    // know the message answers 0, which becomes an empty name.
    const LRESULT length = ::SendMessageW(host, NPPM_GETLANGUAGENAME, langId, 0);
    if (length <= 0) {
        return {};
    }
    // One character more than the length, for the terminator; the filler lets the check below tell
    // a written terminator from an untouched character.
    std::wstring name(static_cast<std::size_t>(length) + 1, L'?');
    ::SendMessageW(host, NPPM_GETLANGUAGENAME, langId, reinterpret_cast<LPARAM>(name.data()));
    EXPECT_EQ(name[static_cast<std::size_t>(length)], L'\0');
    // Drops the terminator, so that the result compares equal to a plain literal.
    name.resize(static_cast<std::size_t>(length));
    return name;
}

TEST_F(HostAppTest, NamesItsLanguagesAsTheReleaseItPlays) {
    // Ids 94 to 97 straddle the end of the table. In the current release 95 is EscapeSequence and
    // 96 External; in the earlier one External is already 95. Ids past the end are named "Normal
    // text", and the silent release names nothing.
    const struct {
        EditorRelease release;
        std::vector<std::wstring> names; // ids 0, 94, 95, 96, 97, 200
    } cases[] = {
        {EditorRelease::Current,
         {L"Normal text", L"ErrorList", L"EscapeSequence (ANSI)", L"External", L"Normal text",
          L"Normal text"}},
        {EditorRelease::BeforeEscapeSequence,
         {L"Normal text", L"ErrorList", L"External", L"Normal text", L"Normal text",
          L"Normal text"}},
        {EditorRelease::Silent, {L"", L"", L"", L"", L"", L""}},
    };
    for (const auto& c : cases) {
        start({}, false, L"", "", c.release);
        std::vector<std::wstring> names;
        for (const WPARAM id : {0, 94, 95, 96, 97, 200}) {
            names.push_back(languageName(host->window(), id));
        }
        EXPECT_EQ(names, c.names);
        // Ends this release's host before the next one is constructed.
        host.reset();
    }
}

// Command ids are the base plus the language's place counted from 1: with base 46180 the first is
// 46181, "Mine" is 46182, and 46183 belongs to nothing.
TEST_F(HostAppTest, UserDefinedLanguagesAreLanguageMenuCommandsThatSetTheTab) {
    start({L"a.txt"}, false, L"", "", EditorRelease::Current,
          {L"Markdown (preinstalled)", L"Mine"});
    int base = 0;
    // The answer carries two values: the count is returned and the base is written through lParam.
    EXPECT_EQ(send(NPPM_GETNBUSERLANG, 0, reinterpret_cast<LPARAM>(&base)), 2);
    EXPECT_EQ(base, 46180);
    const auto menu = reinterpret_cast<HMENU>(send(NPPM_GETMENUHANDLE, MAIN_MENU));
    ASSERT_EQ(menu, host->menuBar());
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, 46182, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), L"Mine");
    EXPECT_EQ(::GetMenuStringW(menu, 46183, text, 64, MF_BYCOMMAND), 0);

    // Discards whatever the queries above logged, so the next comparison sees the menu command
    // alone.
    newLines();
    send(NPPM_MENUCOMMAND, 0, 46182);
    EXPECT_EQ(newLines(), (Log{L"NPPM_MENUCOMMAND 46182"}));
    EXPECT_EQ(host->statusText(0), L"User Defined language file - Mine");
    // The name for a user-defined language follows the current tab, and its prefix differs from
    // the one on the status bar.
    EXPECT_EQ(languageName(host->window(), USER_LANGUAGE_ID), L"udf - Mine");
    send(NPPM_MENUCOMMAND, 0, 46183); // no such command: nothing changes
    EXPECT_EQ(host->statusText(0), L"User Defined language file - Mine");
    // Choosing a built-in language takes the tab out of "Mine", so the name below shrinks to the
    // bare "udf".
    send(NPPM_SETCURRENTLANGTYPE, send(NPPM_GETCURRENTBUFFERID), 95);
    EXPECT_EQ(host->statusText(0), L"EscapeSequence (ANSI)");
    EXPECT_EQ(languageName(host->window(), USER_LANGUAGE_ID), L"udf");
    send(NPPM_SETCURRENTLANGTYPE, send(NPPM_GETCURRENTBUFFERID), 96); // the end marker
    EXPECT_EQ(host->statusText(0), L"EscapeSequence (ANSI)");
}

TEST_F(HostAppTest, ASilentEditorAnswersNoneOfTheLanguageMessages) {
    start({L"a.txt"}, false, L"", "", EditorRelease::Silent, {L"Mine"});
    // A nonzero start value shows that the silent host leaves the variable alone, rather than
    // writing 0 to it.
    int base = 7;
    EXPECT_EQ(send(NPPM_GETNBUSERLANG, 0, reinterpret_cast<LPARAM>(&base)), 0);
    EXPECT_EQ(base, 7);
    EXPECT_EQ(send(NPPM_GETMENUHANDLE, MAIN_MENU), 0);
    EXPECT_EQ(send(NPPM_GETLANGUAGENAME, 3), 0);
    send(NPPM_MENUCOMMAND, 0, 46181);
    EXPECT_EQ(host->statusText(0), L"Normal text");
    // Setting a language by id still works on this release; id 95 is External here because its
    // table has no EscapeSequence.
    send(NPPM_SETCURRENTLANGTYPE, send(NPPM_GETCURRENTBUFFERID), 95);
    EXPECT_EQ(host->statusText(0), L"External") << "the fixed table's last id";
}

TEST_F(HostAppTest, TheModuleAsksAboutEachBufferItHasNotSeen) {
    // Auto-show on: the shipped watcher reacts to the host's notifications. Every name has an
    // extension, so no dialog opens.
    start({L"a.txt"}, true);
    EXPECT_EQ(
        host->log(),
        (Log{configAnswer(), L"NPPN_BUFFERACTIVATED " + bufferIdText(1), L"NPPN_READY",
             L"NPPM_GETNATIVELANGFILENAME = 0", L"NPPM_GETMENUHANDLE 0x0",
             L"NPPM_GETCURRENTBUFFERID = " + bufferIdText(1), L"NPPM_GETEXTPART = \".txt\""}));
    // The module asks for the current id on each activation, but for the extension only when the
    // id is new to it. Buffer 2 is new and gets both questions; going back to 1, and to 2 after
    // the close, gets the first only. The reopened a.txt is buffer 3, so it is asked about again
    // despite its old name.
    host->openFile(L"b.txt");
    host->switchTo(0);
    host->closeTab(0);
    host->openFile(L"a.txt");
    EXPECT_EQ(
        newLines(),
        (Log{L"NPPN_BUFFERACTIVATED " + bufferIdText(2),
             L"NPPM_GETCURRENTBUFFERID = " + bufferIdText(2), L"NPPM_GETEXTPART = \".txt\"",
             L"NPPN_BUFFERACTIVATED " + bufferIdText(1),
             L"NPPM_GETCURRENTBUFFERID = " + bufferIdText(1),
             L"NPPN_FILEBEFORECLOSE " + bufferIdText(1), L"NPPN_BUFFERACTIVATED " + bufferIdText(2),
             L"NPPM_GETCURRENTBUFFERID = " + bufferIdText(2),
             L"NPPN_BUFFERACTIVATED " + bufferIdText(3),
             L"NPPM_GETCURRENTBUFFERID = " + bufferIdText(3), L"NPPM_GETEXTPART = \".txt\""}));
}

TEST_F(HostAppTest, ScriptStepsRunFromTheLoopAndEndIt) {
    start();
    // Script tabs count from 1, unlike switchTo(): "switch 1" goes to buffer 1, and "close" then
    // closes it and activates buffer 2.
    const Script script = parseScript(L"new\nopen b.txt\nswitch 1\nclose\nexit\n");
    ASSERT_EQ(script.error, L"");
    host->playScript(script.steps);
    EXPECT_EQ(host->run(), 0);
    EXPECT_TRUE(host->scriptFinished());
    EXPECT_EQ(
        newLines(),
        (Log{L"NPPN_BUFFERACTIVATED " + bufferIdText(2), L"NPPN_BUFFERACTIVATED " + bufferIdText(3),
             L"NPPN_BUFFERACTIVATED " + bufferIdText(1), L"NPPN_FILEBEFORECLOSE " + bufferIdText(1),
             L"NPPN_BUFFERACTIVATED " + bufferIdText(2), L"NPPN_BEFORESHUTDOWN"}));
}

TEST_F(HostAppTest, ScriptKeysGoThroughTheAcceleratorsAndIntoTheOpenPrompt) {
    start();
    // The prompt is modal: the steps after ctrl+o run inside its loop.
    host->playScript(parseScript(L"keys ctrl+n\nkeys ctrl+o\nkeys m a k e enter\nexit").steps);
    // Ctrl+N makes buffer 2, and the name typed into the prompt opens as buffer 3. The final exit
    // shows that the script went on once the prompt had closed.
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(newLines(),
              (Log{L"NPPN_BUFFERACTIVATED " + bufferIdText(2),
                   L"NPPN_BUFFERACTIVATED " + bufferIdText(3), L"NPPN_BEFORESHUTDOWN"}));
    ASSERT_EQ(host->tabs().open.size(), 3u);
    EXPECT_EQ(tabLabel(host->tabs().open[2]), L"make");
}

TEST_F(HostAppTest, AStepThatCannotBeDoneEndsTheHostWithCodeOne) {
    start();
    host->playScript(parseScript(L"new\nswitch 5\nnew").steps);
    EXPECT_EQ(host->run(), 1);
    EXPECT_FALSE(host->scriptFinished());
    // A failed step still shuts the host down in the ordinary way, so the module gets its
    // notification.
    EXPECT_EQ(newLines(), (Log{L"NPPN_BUFFERACTIVATED " + bufferIdText(2),
                               L"script line 2: there is no tab 5", L"NPPN_BEFORESHUTDOWN"}));
}

// The module's dialogs are laid out at 96 DPI and scaled to the system's.
int atSystemDpi(int pixels) {
    // At 144 DPI a width of 390 becomes 390 * 144 / 96 = 585; at 96 DPI it stays 390. MulDiv
    // rounds to the nearest pixel.
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return ::MulDiv(pixels, dpi, 96);
}

// Width and height from a BMP file's header; zero when it is not one.
SIZE bitmapSize(const std::wstring& path) {
    const auto bytes = readFileBytes(path);
    // The height field ends at byte 26, so a shorter file cannot be read. The length is tested
    // before the signature and the copies below.
    if (!bytes || bytes->size() < 26 || bytes->compare(0, 2, "BM") != 0) {
        return {0, 0};
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Copied bytewise, as the header fields are not aligned for a direct 32-bit read.
    std::memcpy(&width, bytes->data() + 18, 4);
    std::memcpy(&height, bytes->data() + 22, 4);
    // A BMP stores a negative height when its rows run from the top down; the size is the same.
    return {width, height < 0 ? -height : height};
}

TEST_F(HostAppTest, ScriptPicksARowClicksButtonsAndSavesScreenshots) {
    // A fresh configuration: the first tab has no name, so the dialog is up once the host is.
    start({}, true);
    // Taken before run(), because the exit step destroys the window.
    const RECT hostRect = screenRectOf(host->window());
    const std::wstring dialogShot = config.file(L"dialog.bmp");
    const std::wstring hostShot = config.file(L"host.bmp");
    // With a title after the path, a screenshot shows that window; without one it shows the host's
    // own. Both are taken before OK closes the dialog.
    host->playScript(parseScript(L"choose Python\nclick Favorite\nscreenshot " + dialogShot +
                                 L" Select Language\nscreenshot " + hostShot + L"\nclick OK\nexit")
                         .steps);
    EXPECT_EQ(host->run(), 0);
    EXPECT_TRUE(host->scriptFinished());
    // The pick reached the dialog as a user's would, and the click ticked Favorite.
    EXPECT_EQ(readFileBytes(config.file(L"Glyphora.ini")),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=22\r\n");
    // Id 22 is Python: OK applied the picked row to the tab, while the file above holds the same
    // id as a favourite.
    EXPECT_EQ(host->tabs().open[0].langId, 22);

    // A missing or malformed screenshot gives 0 by 0 and fails these comparisons.
    const SIZE dialog = bitmapSize(dialogShot);
    EXPECT_EQ(dialog.cx, atSystemDpi(390));
    EXPECT_EQ(dialog.cy, atSystemDpi(210));
    const SIZE whole = bitmapSize(hostShot);
    EXPECT_EQ(whole.cx, hostRect.right - hostRect.left);
    EXPECT_EQ(whole.cy, hostRect.bottom - hostRect.top);
}

TEST_F(HostAppTest, AWindowStepWithNothingToActOnEndsTheHostWithCodeOne) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"click Apply", L"script line 1: no window has a button \"Apply\""},
        {L"choose python", L"script line 1: no window has a drop-down row \"python\""},
        {L"screenshot x.bmp Glyphora Settings",
         L"script line 1: no window is titled \"Glyphora Settings\""},
    };
    for (const auto& [line, why] : cases) {
        // Each case ends its host with an error, so the next needs a new one. Auto-show is off,
        // which leaves the host's window as the only one to list.
        start();
        // A window step waits for its target to appear; the short limit keeps these hopeless waits
        // brief, and its value shows up in the message.
        host->setStepWaitLimit(200);
        // What it waited for, how long, and the one window it saw: the host's.
        const std::wstring saw = std::wstring(L", waited for 200 ms; the windows: \"") +
                                 windowText(host->window()) + L"\"";
        host->playScript(parseScript(line).steps);
        EXPECT_EQ(host->run(), 1) << line;
        EXPECT_EQ(newLines(), (Log{why + saw, L"NPPN_BEFORESHUTDOWN"})) << line;
    }
}

TEST(HostAppStartTest, WithoutTheModuleItDoesNotStart) {
    ScratchDir config(L"glyphora-host-app-missing");
    // The second option is the module's path, here a file that is not in the folder.
    HostApp host({config.path(), config.file(L"Missing.dll"), {}, ""});
    EXPECT_FALSE(host.start());
    EXPECT_EQ(host.log().back(),
              L"the plug-in could not be loaded: " + config.file(L"Missing.dll"));
}

// stand_in_host.exe started as a user starts the editor, with its log written at exit.
struct ProgramRun {
    // Stays 0 when the program could not be started; runProgram records a test failure in that
    // case, so 0 alone does not mean success.
    DWORD exitCode = 0;
    Log log;
};

// A line counts only once its CR LF is there: "a\r\nb\r\n" gives "a" and "b", and an unterminated
// tail would be dropped.
Log splitLines(const std::string& utf8) {
    const std::wstring text = fromUtf8(utf8);
    Log lines;
    for (std::size_t start = 0, end; (end = text.find(L"\r\n", start)) != std::wstring::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Waits up to a minute for the program to end, then collects its exit code and log. On a timeout
// the code read is STILL_ACTIVE (259), which no caller expects. Arguments are passed on as
// written, so callers quote paths themselves.
ProgramRun runProgram(const std::wstring& arguments, const std::wstring& logPath) {
    std::wstring commandLine =
        L"\"" + programDirectory() + L"stand_in_host.exe\" --log \"" + logPath + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ProgramRun run;
    // CreateProcessW may modify the command line in place, so it gets the string's own writable
    // buffer.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        ADD_FAILURE() << "CreateProcessW failed: " << ::GetLastError();
        return run;
    }
    // A guard against a hang, not a timing.
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 60'000), WAIT_OBJECT_0);
    ::GetExitCodeProcess(process.hProcess, &run.exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // A run that wrote no log file leaves run.log empty.
    if (const auto bytes = readFileBytes(logPath)) {
        run.log = splitLines(*bytes);
    }
    return run;
}

TEST(HostProgramTest, TakesItsConfigDirectoryFilesAndScriptFromTheCommandLine) {
    ScratchDir dir(L"glyphora-host-program");
    // The script opens with a comment line and uses CR LF line ends, so the parser has to cope
    // with both.
    ASSERT_TRUE(
        writeFileBytes(dir.file(L"steps.txt"), "# one more, then quit\r\nopen b.txt\r\nexit\r\n"));
    // The configuration folder does not exist yet, and a.txt, given without an option, is a file
    // to open.
    const ProgramRun run = runProgram(L"--config-dir \"" + dir.file(L"config") + L"\" --script \"" +
                                          dir.file(L"steps.txt") + L"\" a.txt",
                                      dir.file(L"log.txt"));
    EXPECT_EQ(run.exitCode, 0u);
    // Auto-show is on in a fresh configuration; both names have extensions, so no dialog opens.
    EXPECT_EQ(run.log,
              (Log{L"NPPM_GETPLUGINSCONFIGDIR = \"" + dir.file(L"config") + L"\"",
                   L"NPPN_BUFFERACTIVATED " + bufferIdText(1), L"NPPN_READY",
                   L"NPPM_GETNATIVELANGFILENAME = 0", L"NPPM_GETMENUHANDLE 0x0",
                   L"NPPM_GETCURRENTBUFFERID = " + bufferIdText(1), L"NPPM_GETEXTPART = \".txt\"",
                   L"NPPN_BUFFERACTIVATED " + bufferIdText(2),
                   L"NPPM_GETCURRENTBUFFERID = " + bufferIdText(2), L"NPPM_GETEXTPART = \".txt\"",
                   L"NPPN_BEFORESHUTDOWN"}));
}

TEST(HostProgramTest, RefusesAnUnknownOptionOrABadScript) {
    ScratchDir dir(L"glyphora-host-program-bad");
    // The first line is a valid step and the second is not, so a script is refused even when its
    // fault comes after a good line.
    ASSERT_TRUE(writeFileBytes(dir.file(L"bad.txt"), "new\r\nfly away\r\n"));
    // Code 2 marks a command line or script that is refused, as opposed to code 1 for a step that
    // fails while running.
    EXPECT_EQ(runProgram(L"--colour red", dir.file(L"log1.txt")).exitCode, 2u);
    EXPECT_EQ(
        runProgram(L"--script \"" + dir.file(L"bad.txt") + L"\"", dir.file(L"log2.txt")).exitCode,
        2u);
}

} // namespace
} // namespace glyphora::standin
