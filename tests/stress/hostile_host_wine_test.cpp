// @file Hostile hosts and hostile settings files against the shipped DLL, one table of cases:
// none may crash, hang or write anywhere but the configuration directory.
#include "core/catalogue.h"
#include "core/host_protocol.h"
#include "host/plugin_state.h"
#include "stand_in_host/buffer_ids.h"
#include "stand_in_host/plugin_module.h"
#include "stress/process_memory.h"
#include "support/combo_rows.h"
#include "support/dialog_actions.h"
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/about_box.h"
#include "ui/selection_dialog.h"
#include "ui/settings_dialog.h"
#include "win/win32_handle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using namespace std::string_literals;
using testing::driveModal;
using testing::findThreadWindow;
using testing::folderListing;
using testing::LoadedPlugin;
using testing::readFileBytes;
using testing::ScratchDir;
using testing::StandInHost;
using testing::threadWindows;
using testing::writeFileBytes;

// Written exactly as the module itself saves a file, so the held-file case can compare bytes
// before and after. The order of the ids matters there: unpinning 3, the first one, has to leave
// 22,57,1,2.
const std::string FIVE_FAVORITES =
    "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57,1,2\r\n";

// This dialog does not block: the command that opens it returns while it is still on screen, so
// the cases look it up afterwards. The settings and About boxes are modal and have to go through
// driveModal instead.
HWND selectionDialog() {
    return findThreadWindow(L"#32770", SELECT_LANGUAGE_TITLE);
}

void closeAbout(HWND box) {
    ::SendMessageW(box, WM_COMMAND, IDOK, 0);
}

// What the settings dialog shows: the maximum's row and the auto-show mark; it is cancelled.
std::pair<LRESULT, LRESULT> shownSettings(const std::function<void()>& command) {
    // Neither message can answer -2: CB_GETCURSEL gives a row or -1, BM_GETCHECK gives 0 to 2. A
    // pair still at -2 means the dialog was never reached.
    std::pair<LRESULT, LRESULT> shown{-2, -2};
    driveModal(command, SETTINGS_TITLE, [&](HWND dialog) {
        shown = {::SendMessageW(::GetDlgItem(dialog, IDC_MAXFAV_COMBO), CB_GETCURSEL, 0, 0),
                 ::SendMessageW(::GetDlgItem(dialog, IDC_AUTOSHOW_CHECK), BM_GETCHECK, 0, 0)};
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    return shown;
}

// Every case runs in scratch\parent\config (the configuration directory, made beforehand)
// with scratch\work as the working folder.
struct Place {
    // Listed before and after each case; it should go on holding only what SetUp put there.
    std::wstring parent;
    std::wstring config;
    // Has to stay empty. A file name used without its directory would land here.
    std::wstring work;

    std::wstring ini() const { return config + L"\\Glyphora.ini"; }
};

// A host window, a configuration directory and a fresh load of the DLL.
struct HostedPlugin {
    // Declared before the module so that it is destroyed after it: the DLL is let go while the
    // host window still exists.
    StandInHost host;
    std::unique_ptr<LoadedPlugin> module;

    // Only loads the DLL. setInfo waits for start(), so a case can still change what the host
    // answers, as directoryFillsTheBuffer does with the directory.
    explicit HostedPlugin(const Place& place) {
        host.configDir = place.config;
        // An activated buffer with no extension opens the selection dialog, so an ordinary one
        // keeps pop-ups out of cases that do not want them.
        host.currentExtension = L".txt";
        module = std::make_unique<LoadedPlugin>();
    }
    // A failed ASSERT here only returns from this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void start() {
        ASSERT_TRUE(module->loaded());
        module->setInfo(host.nppData());
    }
    void command(int position) const { module->runCommand(position); }
    // Everything in memory as the module writes it: the selection dialog's OK saves it all.
    std::optional<std::string> savedState(const Place& place) {
        // OK also applies the selected row, so the host receives a language request or a menu
        // command as a side effect. The result is empty when no dialog opened or the file could
        // not be read.
        command(SELECT_LANGUAGE_COMMAND);
        const HWND dialog = selectionDialog();
        if (dialog == nullptr) {
            return std::nullopt;
        }
        testing::clickButton(dialog, IDOK);
        return readFileBytes(place.ini());
    }
};

// Writes `head`, `chunk` `count` times, then `tail`, without holding the whole file in memory.
bool writeRepeated(const std::wstring& path, const std::string& head, const std::string& chunk,
                   std::size_t count, const std::string& tail) {
    // The handle closes when the function returns, so the module can open the file straight
    // afterwards.
    const UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    // A short write counts as a failure too, so a full disk cannot pass for a complete file.
    auto put = [&](const std::string& bytes) {
        DWORD written = 0;
        return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                           nullptr) &&
               written == bytes.size();
    };
    // A file that could not be created makes this false, which skips the loop and the tail as
    // well.
    bool ok = file && put(head);
    for (std::size_t i = 0; ok && i < count; ++i) {
        ok = put(chunk);
    }
    return ok && put(tail);
}

// --- The cases ------------------------------------------------------------------------------

void beforeSetInfo(const Place&) {
    // Loaded without HostedPlugin, because this case must not call setInfo and has no host window
    // at all.
    LoadedPlugin module;
    ASSERT_TRUE(module.loaded());
    int count = -1;
    const FuncItem* items = module.getFuncsArray(&count);
    ASSERT_EQ(count, COMMAND_TABLE_SIZE);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(items[i]._pFunc, nullptr) << "command " << i << " before setInfo";
    }

    module.beNotified(nullptr);
    // The two real codes come before READY, when nothing is watched yet; 0 and ~0u stand for codes
    // the module does not handle.
    for (const UINT code : {UINT{NPPN_BUFFERACTIVATED}, UINT{NPPN_FILEBEFORECLOSE}, 0u, ~0u}) {
        module.notify(code, standin::BUFFER_ID_BASE + 1);
    }
    EXPECT_EQ(selectionDialog(), nullptr) << "offered before the host was ready";

    // With no host window every answer is empty: buffer 0, no extension, so READY offers it.
    module.notify(NPPN_READY);
    const HWND offered = selectionDialog();
    ASSERT_NE(offered, nullptr);
    // With no host window there is nothing to own the dialog, yet it still has to open.
    EXPECT_EQ(::GetWindow(offered, GW_OWNER), nullptr);
    // Changes the favourites so that OK has something new to save. With no directory to save to,
    // the folder listings taken by the test show any file written elsewhere.
    testing::clickButton(offered, IDC_FAVORITE_CHECK);
    testing::clickButton(offered, IDOK);
    EXPECT_FALSE(::IsWindow(offered));
    module.notify(NPPN_BEFORESHUTDOWN);
    module.notify(NPPN_BUFFERACTIVATED);
    EXPECT_EQ(selectionDialog(), nullptr);

    // The commands themselves, on the state a load leaves (no host window), from the Win32 layer
    // linked here: the DLL's table has no functions to call until setInfo.
    plugin = PluginState{};
    // This `plugin` is the copy linked into the test program, not the DLL's, so its module
    // instance is the test program.
    plugin.moduleInstance = ::GetModuleHandleW(nullptr);
    showSelectionDialog();
    const HWND dialog = selectionDialog();
    ASSERT_NE(dialog, nullptr);
    testing::clickButton(dialog, IDOK);
    EXPECT_FALSE(::IsWindow(dialog));
    driveModal(showSettingsDialog, SETTINGS_TITLE,
               [](HWND settings) { testing::clickButton(settings, IDC_SETTINGS_APPLY); });
    driveModal(showAboutBox, L"About Glyphora", closeAbout);
}

// A window that answers every message as an ordinary window does: 0, buffers untouched.
struct SilentHost {
    // Never shown, as WS_VISIBLE is not set. It only has to be a valid window that can receive
    // messages and own a dialog.
    HWND window = ::CreateWindowExW(0, L"STATIC", L"silent host", WS_OVERLAPPED, 0, 0, 200, 100,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ~SilentHost() { ::DestroyWindow(window); }
};

void hostAnswersNothing(const Place&) {
    // Declared before the module so that the window outlives the DLL that was given its handle.
    SilentHost silent;
    ASSERT_NE(silent.window, nullptr);
    LoadedPlugin module;
    ASSERT_TRUE(module.loaded());
    module.setInfo(NppData{silent.window, nullptr, nullptr});

    module.notify(NPPN_READY); // buffer 0, no extension: offered
    const HWND dialog = selectionDialog();
    ASSERT_NE(dialog, nullptr);
    // The host's window handle is used as the owner even though it answers none of the plug-in's
    // messages.
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), silent.window);
    testing::clickButton(dialog, IDC_FAVORITE_CHECK);
    testing::clickButton(dialog, IDOK);
    EXPECT_FALSE(::IsWindow(dialog));

    // Run twice: first to change the maximum, then through shownSettings to read it back from a
    // newly opened dialog.
    const auto settings = [&] { module.runCommand(SETTINGS_COMMAND); };
    // Rows count from 0 and the maximum from 1, so row 1 is a maximum of 2. CB_SETCURSEL sends no
    // selection-change notice, so Apply has to read the row itself.
    driveModal(settings, SETTINGS_TITLE, [](HWND d) {
        ::SendMessageW(::GetDlgItem(d, IDC_MAXFAV_COMBO), CB_SETCURSEL, 1, 0);
        testing::clickButton(d, IDC_SETTINGS_APPLY);
    });
    // Applied in memory though nowhere stored.
    EXPECT_EQ(shownSettings(settings), (std::pair<LRESULT, LRESULT>{1, BST_CHECKED}));
    driveModal([&] { module.runCommand(ABOUT_COMMAND); }, L"About Glyphora", closeAbout);
    module.notify(NPPN_BEFORESHUTDOWN);
}

void directoryFillsTheBuffer(const Place& place) {
    // None of it the defaults, so that settings read from anywhere would show.
    const std::string stored = "MaxFavorites=8\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=3,22\r\n";
    // Stored in the real configuration directory, which the host then does not name. The same
    // bytes are expected there at the end.
    ASSERT_TRUE(writeFileBytes(place.ini(), stored));
    HostedPlugin hosted(place);
    // Relative, so that a cut name used anyway would land in the working folder.
    hosted.host.configDir = L"cut";
    // The answer leaves no room in the buffer, so a longer path could have been cut. The module
    // has to take it as no directory.
    hosted.host.fillWholeConfigBuffer = true;
    ASSERT_NO_FATAL_FAILURE(hosted.start());

    const auto settings = [&] { hosted.command(SETTINGS_COMMAND); };
    // Row 4 is the default maximum of 5. Had the stored file been read, the pair would be row 7
    // for its 8 and an unchecked box.
    EXPECT_EQ(shownSettings(settings), (std::pair<LRESULT, LRESULT>{4, BST_CHECKED}))
        << "settings were read from somewhere";
    hosted.command(SELECT_LANGUAGE_COMMAND);
    const HWND dialog = selectionDialog();
    ASSERT_NE(dialog, nullptr);
    const HWND list = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    // Had the stored 3 and 22 been read, they would fill rows 0 and 1 with the separator, item
    // data -10, in row 2. The two checks look for the first favourite and for that separator.
    EXPECT_NE(::SendMessageW(list, CB_GETITEMDATA, 0, 0), 3) << "favourites were read";
    EXPECT_NE(::SendMessageW(list, CB_GETITEMDATA, 2, 0), -10) << "a separator under favourites";
    testing::clickButton(dialog, IDC_FAVORITE_CHECK);
    testing::clickButton(dialog, IDOK);
    driveModal(settings, SETTINGS_TITLE,
               [](HWND d) { testing::clickButton(d, IDC_SETTINGS_APPLY); });
    EXPECT_GE(std::count(hosted.host.messages.begin(), hosted.host.messages.end(),
                         NPPM_GETPLUGINSCONFIGDIR),
              3)
        << "the directory is asked for at load, OK and Apply";
    EXPECT_EQ(readFileBytes(place.ini()), stored);
}

void extremeBufferIds(const Place& place) {
    HostedPlugin hosted(place);
    ASSERT_NO_FATAL_FAILURE(hosted.start());
    StandInHost& host = hosted.host;
    // Marks how far the host's message log has been read. Each asked() counts from here and moves
    // the mark to the end, so it must be called once per step or the next count includes older
    // requests.
    std::size_t seen = host.messages.size();
    auto asked = [&] {
        // Asking for the extension is the sign that the watcher took a buffer as new; one it
        // remembers causes no such request.
        const auto n = std::count(host.messages.begin() + static_cast<std::ptrdiff_t>(seen),
                                  host.messages.end(), NPPM_GETEXTPART);
        seen = host.messages.size();
        return n;
    };
    // Sets both the host's current buffer and the id in the notification, as a real activation
    // would have them agree.
    auto activate = [&](BufferId id) {
        host.currentBuffer = id;
        hosted.module->notify(NPPN_BUFFERACTIVATED, static_cast<UINT_PTR>(id));
    };
    auto close = [&](BufferId id) {
        hosted.module->notify(NPPN_FILEBEFORECLOSE, static_cast<UINT_PTR>(id));
    };
    constexpr BufferId LOW = standin::BUFFER_ID_BASE + 5;
    constexpr BufferId HIGH = standin::OTHER_BUFFER_ID_BASE + 5; // the same low bits
    // All bits set, the largest id there can be, so a value reserved as "no buffer" would show up
    // here.
    constexpr BufferId TOP = ~BufferId{0};

    host.currentBuffer = 0;
    hosted.module->notify(NPPN_READY);
    EXPECT_EQ(asked(), 1) << "buffer 0 offered at READY";
    activate(0);
    EXPECT_EQ(asked(), 0) << "buffer 0 is remembered like any other";
    // Closing must forget the id, because the host may give the same one to a later buffer.
    close(0);
    activate(0);
    EXPECT_EQ(asked(), 1) << "a closed buffer 0 is forgotten";

    for (const BufferId id : {LOW, HIGH, TOP, BufferId{5}}) {
        activate(id);
        EXPECT_EQ(asked(), 1) << std::hex << id << " is a buffer of its own";
    }
    // HIGH is closed while LOW stays remembered. If ids were compared by their low half,
    // activating LOW would ask again; the last activation proves that HIGH itself was forgotten.
    close(HIGH);
    activate(LOW);
    activate(BufferId{5});
    EXPECT_EQ(asked(), 0) << "closing one id took others with the same low bits";
    activate(HIGH);
    EXPECT_EQ(asked(), 1);

    host.currentBuffer = TOP;
    // Opened with TOP current, so the request sent on OK has to carry that id.
    hosted.command(SELECT_LANGUAGE_COMMAND);
    const HWND dialog = selectionDialog();
    ASSERT_NE(dialog, nullptr);
    testing::clickButton(dialog, IDOK);
    ASSERT_EQ(host.languageRequests.size(), 1u);
    EXPECT_EQ(static_cast<BufferId>(host.languageRequests[0].buffer), TOP);
}

// Random notifications, ids and hwndFrom values against what the watcher is to make of them:
// whether it asks for the extension. Buffer 1 has no extension, so it opens the dialog.
void notificationsInAnyOrder(const Place& place) {
    HostedPlugin hosted(place);
    ASSERT_NO_FATAL_FAILURE(hosted.start());
    StandInHost& host = hosted.host;
    const BufferId ids[] = {0, 1, standin::BUFFER_ID_BASE + 1, standin::OTHER_BUFFER_ID_BASE + 1,
                            ~BufferId{0}};
    // Repeated entries weight the draw: three in ten are activations and two in ten are closes, so
    // buffers are often seen, forgotten and seen again. The last three codes have no branch in the
    // model and must change nothing.
    const UINT codes[] = {NPPN_READY,
                          NPPN_BEFORESHUTDOWN,
                          NPPN_BUFFERACTIVATED,
                          NPPN_BUFFERACTIVATED,
                          NPPN_BUFFERACTIVATED,
                          NPPN_FILEBEFORECLOSE,
                          NPPN_FILEBEFORECLOSE,
                          0,
                          1002,
                          ~0u};
    // A small model of the watcher, updated beside the real one. It must follow the same rules or
    // the comparison below fails.
    struct Expected {
        bool watching = false;
        std::vector<BufferId> seen;
    } expected;

    // The fixed seed gives the same sequence on each run, so a reported step number can be reached
    // again.
    std::mt19937_64 random(77);
    for (int step = 0; step < 3000; ++step) {
        const UINT code = codes[random() % std::size(codes)];
        const BufferId idFrom = ids[random() % std::size(ids)];
        // Drawn apart from idFrom because the two are used differently: an activation goes by the
        // host's current buffer, a close by the id in the notification.
        host.currentBuffer = ids[random() % std::size(ids)];
        host.currentExtension = host.currentBuffer == 1 ? L"" : L".txt";
        // The model ignores the sender, so any handle value at all must make no difference.
        const auto from = reinterpret_cast<HWND>(static_cast<UINT_PTR>(random()));

        bool asks = false;
        // Worked out before the model changes, since the branches below may add this very buffer.
        const bool wasSeen = std::find(expected.seen.begin(), expected.seen.end(),
                                       host.currentBuffer) != expected.seen.end();
        if (code == NPPN_READY) {
            // READY starts afresh each time: older ids are dropped and only the current buffer is
            // remembered. A second READY therefore asks again even for a buffer already seen.
            expected = {true, {host.currentBuffer}};
            asks = true;
        } else if (code == NPPN_BEFORESHUTDOWN) {
            // The remembered ids may stay, as only another READY starts the watching again and
            // that replaces them.
            expected.watching = false;
        } else if (expected.watching && code == NPPN_BUFFERACTIVATED && !wasSeen) {
            expected.seen.push_back(host.currentBuffer);
            asks = true;
        } else if (expected.watching && code == NPPN_FILEBEFORECLOSE) {
            // Does nothing when the id was not remembered, which random closes often cause.
            std::erase(expected.seen, idFrom);
        }

        const std::size_t before = host.messages.size();
        hosted.module->notify(code, static_cast<UINT_PTR>(idFrom), from);
        const bool asked = std::count(host.messages.begin() + static_cast<std::ptrdiff_t>(before),
                                      host.messages.end(), NPPM_GETEXTPART) > 0;
        ASSERT_EQ(asked, asks) << "step " << step << ", code " << code;
        // Dialogs stay open between the clean-ups below, so later notifications arrive while one
        // is showing; they must not add a second.
        ASSERT_LE(threadWindows(L"#32770", SELECT_LANGUAGE_TITLE).size(), 1u) << "step " << step;
        // At steps 0, 100, 200 an open dialog gets OK, at 50, 150, 250 Cancel, so both ways of
        // closing are mixed into the sequence.
        if (step % 50 == 0) {
            if (const HWND dialog = selectionDialog()) {
                testing::clickButton(dialog, step % 100 == 0 ? IDOK : IDCANCEL);
            }
            host.pumpPending(0);
        }
    }
}

// One line of 32 MiB: "FavoriteIDs=" and ids that match no language, then three that do.
void hugeOneLineFile(const Place& place) {
    // Built from whole 28-byte pieces, so no id is split where two chunks meet: 37450 pieces make
    // 1048600 bytes, just over 1 MiB. The items include an empty one, words, a negative number and
    // 2147483648, one more than a 32-bit int holds.
    const std::string chunk = [] {
        std::string bytes;
        while (bytes.size() < (1u << 20)) {
            bytes += "999,x,-1,,96,abc,2147483648,";
        }
        return bytes;
    }();
    constexpr std::size_t CHUNKS = 32;
    ASSERT_TRUE(writeRepeated(place.ini(), "FavoriteIDs=", chunk, CHUNKS, "57,22,3"));
    // 12 is the length of "FavoriteIDs=" and 7 that of "57,22,3", which gives 12 + 32 * 1048600 +
    // 7 = 33555219 bytes.
    const std::size_t fileSize = 12 + CHUNKS * chunk.size() + 7;

    HostedPlugin hosted(place);
    // The peak never falls while the process runs, so the test must not have held the file in
    // memory itself; that is why writeRepeated writes it in chunks.
    const std::size_t peakBefore = testing::processMemory().peakWorkingSet;
    ASSERT_NO_FATAL_FAILURE(hosted.start());
    // The limit below is nine eighths of the file size, which leaves no room for a second full
    // copy, such as a widened or split one.
    const std::size_t peakAfter = testing::processMemory().peakWorkingSet;
    std::cout << "[hostile] " << fileSize << "-byte file: peak working set grew by "
              << peakAfter - peakBefore << " bytes while it loaded\n";
    // The bytes read, once, and a little for the reading itself.
    EXPECT_LE(peakAfter - peakBefore, fileSize + fileSize / 8);

    // The file has no other keys, so the maximum and the auto-show setting come out as their
    // defaults, and the three known ids keep their order in the file.
    EXPECT_EQ(hosted.savedState(place),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=57,22,3\r\n");
}

void fileWithNulBytes(const Place& place) {
    // The s suffix keeps the embedded NULs; a plain C string would end at the first one. The
    // literal is broken before "1" because \01 would be read as a single octal escape.
    const std::string content = "MaxFavorites=7\0\r\n"
                                "AutoShowOnNewTab=\0"
                                "1\r\n"
                                "Favorite\0IDs=9\r\n"
                                "\0MaxFavorites=2\r\n"
                                "FavoriteIDs=3,\0,22,5\0 9\r\n"
                                "\0\0\0"s;
    ASSERT_TRUE(writeFileBytes(place.ini(), content));
    HostedPlugin hosted(place);
    ASSERT_NO_FATAL_FAILURE(hosted.start());
    // The second MaxFavorites and the FavoriteIDs=9 line have a NUL in their keys, so 7 stands and
    // 9 is not a favourite. In the good list the item that is only a NUL is dropped, and "5\0 9"
    // gives 5.
    EXPECT_EQ(hosted.savedState(place),
              "MaxFavorites=7\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=3,22,5\r\n");
}

// User-defined languages a host describes badly: each opening lists only the commands its menu
// really holds under a name, and OK on one sends that command.
void hostileUserLanguages(const Place& place) {
    const struct {
        const char* how;
        std::vector<std::wstring> menu;
        // Empty when the case sets no count of its own; otherwise the number the host answers,
        // whatever its menu holds.
        std::optional<LRESULT> count;
        bool nullMenu;
        // In the order of the rows, which is by name and not by menu position: One, Two, Three is
        // listed as One, Three, Two.
        std::vector<std::wstring> listed;
    } cases[] = {
        {"a count far above the limit",
         {L"One", L"Two", L"Three"},
         1'000'000,
         false,
         {L"One", L"Three", L"Two"}},
        {"commands missing from the menu", {L"One", L"Two"}, 5, false, {L"One", L"Two"}},
        {"empty names", {L"", L"One", L""}, std::nullopt, false, {L"One"}},
        {"a negative count", {L"One"}, -7, false, {}},
        {"a null menu", {L"One", L"Two"}, std::nullopt, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A new host and a new load for each case, so the request and command counts below start
        // from zero.
        HostedPlugin hosted(place);
        hosted.host.setUserLanguages(c.menu);
        hosted.host.userLanguageCountAnswer = c.count;
        hosted.host.answerNullMenu = c.nullMenu;
        ASSERT_NO_FATAL_FAILURE(hosted.start());
        hosted.command(SELECT_LANGUAGE_COMMAND);
        const HWND dialog = selectionDialog();
        ASSERT_NE(dialog, nullptr);
        const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
        std::vector<std::wstring> listed;
        int firstUserRow = -1;
        const auto rows = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row) {
            // User-defined languages have item data at or below this base. Anything above it is a
            // built-in language or another kind of row and is skipped.
            if (::SendMessageW(combo, CB_GETITEMDATA, row, 0) > USER_LANGUAGE_KEY_BASE) {
                continue;
            }
            listed.push_back(testing::comboRowText(combo, row));
            firstUserRow = firstUserRow == -1 ? row : firstUserRow;
        }
        EXPECT_EQ(listed, c.listed);
        // With no user-defined row the dialog's own selection is left alone, and OK then applies a
        // built-in language.
        if (firstUserRow != -1) {
            testing::chooseRow(dialog, IDC_LANG_COMBO, firstUserRow);
        }
        testing::clickButton(dialog, IDOK);
        EXPECT_FALSE(::IsWindow(dialog));
        // Exactly one of the two happens: a user-defined language goes out as a menu command, a
        // built-in one as a language request.
        EXPECT_EQ(hosted.host.menuCommands.size(), firstUserRow == -1 ? 0u : 1u);
        EXPECT_EQ(hosted.host.languageRequests.size(), firstUserRow == -1 ? 1u : 0u);
    }
}

using UniqueEvent = UniqueKernelObject;

// hold_file_open.exe beside this program, holding `path` open with no sharing while it lives.
class FileHolder {
  public:
    explicit FileHolder(const std::wstring& path) {
        // The process id keeps the event names apart when two runs of this program overlap.
        const std::wstring tag = std::to_wstring(::GetCurrentProcessId());
        const std::wstring readyName = L"glyphora-held-" + tag;
        const std::wstring releaseName = L"glyphora-release-" + tag;
        // Both events exist before the child starts, because it only opens them by name. They are
        // manual-reset, so once set they stay set and a repeated wait or letGo() still works.
        ready_ = UniqueEvent(::CreateEventW(nullptr, TRUE, FALSE, readyName.c_str()));
        release_ = UniqueEvent(::CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str()));
        // The path is quoted because it may contain spaces; the event names have none. The
        // directory has to end in a separator, as the program name is added directly.
        std::wstring commandLine = L"\"" + standin::programDirectory() +
                                   L"hold_file_open.exe\" \"" + path + L"\" " + readyName + L" " +
                                   releaseName;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // If the start fails, process_ stays empty; holding() then answers false and letGo() has
        // nothing to wait for.
        if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &started)) {
            process_ = UniqueEvent(started.hProcess);
            ::CloseHandle(started.hThread);
        }
    }
    // Also covers a case that returns early on a failed ASSERT: the child is gone before the
    // scratch directory is cleared.
    ~FileHolder() { letGo(); }

    // Whether the other process has the file open.
    bool holding() const {
        const HANDLE either[] = {ready_.get(), process_.get()};
        // Waiting on the process as well ends the wait at once if the child exits without opening
        // the file. When both are signalled the lower index wins, so WAIT_OBJECT_0 means the ready
        // event was set.
        return process_ && ::WaitForMultipleObjects(2, either, FALSE, 10'000) == WAIT_OBJECT_0;
    }
    void letGo() {
        ::SetEvent(release_.get());
        // The wait matters because the file is released only when the child ends. The check lets
        // the destructor call this again after the case already has.
        if (process_) {
            ::WaitForSingleObject(process_.get(), 10'000);
            process_.reset();
        }
    }

  private:
    UniqueEvent ready_;
    UniqueEvent release_;
    UniqueEvent process_;
};

void fileHeldOpenDuringSave(const Place& place) {
    ASSERT_TRUE(writeFileBytes(place.ini(), FIVE_FAVORITES));
    HostedPlugin hosted(place);
    ASSERT_NO_FATAL_FAILURE(hosted.start());
    // Started after the plug-in has read its settings: with no sharing allowed, the load could not
    // have opened the file either.
    FileHolder holder(place.ini());
    ASSERT_TRUE(holder.holding());

    hosted.command(SELECT_LANGUAGE_COMMAND);
    const HWND dialog = selectionDialog();
    ASSERT_NE(dialog, nullptr);
    testing::clickButton(dialog, IDC_FAVORITE_CHECK); // unpins the newest favourite, 3
    testing::clickButton(dialog, IDOK);
    EXPECT_FALSE(::IsWindow(dialog)) << "the dialog closes whether or not the save worked";
    // Row 6 is a maximum of 7. Together with the unpinned 3 it gives two changes that exist only
    // in memory until a save succeeds.
    driveModal([&] { hosted.command(SETTINGS_COMMAND); }, SETTINGS_TITLE,
               [](HWND d) {
                   ::SendMessageW(::GetDlgItem(d, IDC_MAXFAV_COMBO), CB_SETCURSEL, 6, 0);
                   testing::clickButton(d, IDC_SETTINGS_APPLY);
               });
    EXPECT_EQ(folderListing(place.config), L"Glyphora.ini") << "a temporary file was left";
    // Must come before the file is read back, since the test could not open it either while it is
    // held.
    holder.letGo();
    EXPECT_EQ(readFileBytes(place.ini()), FIVE_FAVORITES) << "the held file changed";

    // Once let go, the next save writes what memory holds.
    EXPECT_EQ(hosted.savedState(place),
              "MaxFavorites=7\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=22,57,1,2\r\n");
}

struct HostileCase {
    const char* name;
    const char* outcome; // printed once the case has passed
    // Returns void because the cases use ASSERT macros, which leave the function with a plain
    // return.
    void (*run)(const Place&);
};

// The position in this table becomes the test's name, so a new entry anywhere but at the end
// renames those after it.
const HostileCase CASES[] = {
    {"notifications and commands before setInfo",
     "getFuncsArray lists 11 commands without functions; BUFFERACTIVATED and FILEBEFORECLOSE "
     "before READY do nothing; READY offers buffer 0 (no host window, so no extension) in an "
     "unowned dialog; OK, Apply and the About box work and write nothing",
     beforeSetInfo},
    {"a host that answers nothing",
     "every answer reads empty: nothing is read or written, READY opens the dialog over the "
     "silent window, OK sends to nobody, Apply changes the settings in memory only",
     hostAnswersNothing},
    {"a configuration directory answer that fills the whole buffer",
     "taken as no directory: the defaults stay (no favourites, 5, auto-show on) though the "
     "stored file differs from them in every value, OK and Apply write nothing, the working "
     "folder gets nothing",
     directoryFillsTheBuffer},
    {"buffer id 0 and ids above 32 bits",
     "0 is remembered and forgotten like any id; ids equal in their low 32 bits stay apart; OK "
     "sends the full 64-bit id",
     extremeBufferIds},
    {"notifications in any order",
     "3000 random codes, ids and senders: the extension is asked exactly when the watcher's "
     "states say, never more than one selection dialog",
     notificationsInAnyOrder},
    {"a 32 MiB settings file on one line",
     "read whole in one pass: the three matching ids become favourites, the peak working set "
     "grows by about the file's size",
     hugeOneLineFile},
    {"a settings file with NUL bytes",
     "a NUL ends a number (7, 5), makes a value that is not \"1\" (auto-show off) and a key "
     "that matches nothing",
     fileWithNulBytes},
    {"user-defined languages described badly",
     "a count of a million, commands missing from the menu, empty names, a negative count and "
     "a null menu: only the named commands are listed, and OK on one sends its command",
     hostileUserLanguages},
    {"Glyphora.ini held open exclusively by another process during a save",
     "OK and Apply close as usual, the save fails silently, the old file stays byte for byte "
     "and no temporary is left; the next save after the file is let go succeeds",
     fileHeldOpenDuringSave},
};

class HostileHostTest : public ::testing::TestWithParam<HostileCase> {
  protected:
    // Has to stay above place, whose initialiser uses it; members are initialised in the order
    // they are declared.
    ScratchDir scratch{L"glyphora-hostile"};
    Place place{scratch.file(L"parent"), scratch.file(L"parent\\config"), scratch.file(L"work")};
    // Put back in TearDown, before scratch is destroyed, because Windows does not remove a folder
    // that is a process's current directory.
    std::wstring previousWorkingFolder;

    void SetUp() override {
        ::CreateDirectoryW(place.parent.c_str(), nullptr);
        ::CreateDirectoryW(place.config.c_str(), nullptr);
        ::CreateDirectoryW(place.work.c_str(), nullptr);
        wchar_t folder[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, folder);
        previousWorkingFolder = folder;
        // Fatal on failure: without this folder as the current one, a stray relative write would
        // go unnoticed.
        ASSERT_TRUE(::SetCurrentDirectoryW(place.work.c_str()));
    }

    void TearDown() override {
        // A case that stopped at a failed ASSERT can leave dialogs open, and the next case would
        // find them by the same class and title.
        for (const HWND dialog : threadWindows(L"#32770")) {
            ::DestroyWindow(dialog);
        }
        ::SetCurrentDirectoryW(previousWorkingFolder.c_str());
    }
};

TEST_P(HostileHostTest, NeitherCrashesNorHangsNorWritesOutsideTheConfigDirectory) {
    const HostileCase& hostile = GetParam();
    const std::wstring root = L"C:\\";
    const std::wstring rootBefore = folderListing(root);
    // Compared rather than expected empty, as SetUp has already made the config folder inside it.
    const std::wstring parentBefore = folderListing(place.parent);

    hostile.run(place);
    // A failed ASSERT in the case only returns from the case's own function, so the test has to
    // stop here itself.
    if (HasFatalFailure()) {
        return;
    }

    EXPECT_EQ(folderListing(root), rootBefore) << "the drive root changed";
    EXPECT_EQ(folderListing(place.work), L"") << "the working folder changed";
    EXPECT_EQ(folderListing(place.parent), parentBefore) << "the directory's parent changed";
    const std::wstring config = folderListing(place.config);
    // Some cases save and others must not, so both results are allowed. Any other name, such as a
    // temporary file, or a second file fails.
    EXPECT_TRUE(config.empty() || config == L"Glyphora.ini") << "left behind: " << config;
    EXPECT_TRUE(threadWindows(L"#32770").empty()) << "a dialog was left open";
    // Also false after a failed EXPECT, which does not stop the test, so an outcome is printed
    // only when every check held.
    if (!HasFailure()) {
        std::cout << "[hostile] " << hostile.name << ": " << hostile.outcome << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileHostTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the index is used in place of the descriptive text: case0
                             // to case8.
                             return "case" + std::to_string(info.index);
                         });

} // namespace
} // namespace glyphora
