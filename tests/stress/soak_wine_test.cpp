// @file Hundreds of showings of every dialog and ten thousand tabs against the shipped DLL: no
// window, GDI object or memory is left behind, and the watcher remembers only the open tabs.
#include "core/host_protocol.h"
#include "stress/module_gdi_objects.h"
#include "stress/process_memory.h"
#include "support/dialog_actions.h"
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "support/timer_script.h"
#include "ui/selection_dialog.h"
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

namespace glyphora {
namespace {

using testing::findThreadWindow;
using testing::LoadedPlugin;
using testing::ModuleGdiObjects;
using testing::processMemory;
using testing::ScratchDir;
using testing::StandInHost;
using testing::threadWindows;
using testing::TimerScript;

// The first showings fill caches of Wine's and of the C runtime's; growth is measured after.
constexpr int WARM_UP_CYCLES = 20;
constexpr int MEASURED_CYCLES = 100;
// Allowed growth of private bytes over the second run of MEASURED_CYCLES: 640 bytes a cycle.
// Heap and page rounding move the figure by about 100 bytes a cycle here; a dialog left behind
// each cycle (six windows) adds about 4.5 KB a cycle under Wine, seven times the allowance.
constexpr std::size_t MEMORY_TOLERANCE = 64 * 1024;

class SoakTest : public ::testing::Test {
  protected:
    StandInHost host;
    ScratchDir dir{L"glyphora-soak"};
    std::unique_ptr<LoadedPlugin> module;

    void SetUp() override {
        host.configDir = dir.path();
        host.currentExtension = L".txt";
        module = std::make_unique<LoadedPlugin>();
        ASSERT_TRUE(module->loaded());
    }

    void TearDown() override {
        for (const HWND dialog : threadWindows(L"#32770")) {
            ::DestroyWindow(dialog);
        }
    }
};

struct CycleTally {
    int pins = 0;
    int unpins = 0;
};

void clickFavorite(HWND dialog, WPARAM row, CycleTally& tally) {
    testing::chooseRow(dialog, IDC_LANG_COMBO, static_cast<LRESULT>(row));
    const HWND check = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
    ::SendMessageW(check, BM_CLICK, 0, 0);
    ++(::SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED ? tally.pins : tally.unpins);
}

// Drops the list and paints every row: favourites, the separator, the selection.
void paintDroppedList(HWND combo) {
    ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ::GetComboBoxInfo(combo, &info);
    ::RedrawWindow(info.hwndList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

void selectionCycle(const LoadedPlugin& module, int cycle, CycleTally& tally) {
    module.runCommand(SELECT_LANGUAGE_COMMAND);
    const HWND dialog = findThreadWindow(L"#32770", L"Select Language");
    ASSERT_NE(dialog, nullptr);
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const auto rows = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    ASSERT_GT(rows, 0);
    clickFavorite(dialog, static_cast<WPARAM>(cycle * 7 % rows), tally);
    clickFavorite(dialog, static_cast<WPARAM>(cycle * 13 % rows), tally);
    paintDroppedList(combo);
    ::SendMessageW(::GetDlgItem(dialog, cycle % 2 == 0 ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_FALSE(::IsWindow(dialog));
}

void settingsCycle(const LoadedPlugin& module, int cycle) {
    TimerScript script({[cycle] {
        const HWND dialog = findThreadWindow(L"#32770", L"Glyphora Settings");
        if (dialog == nullptr) {
            return false;
        }
        ::SendMessageW(::GetDlgItem(dialog, IDC_MAXFAV_COMBO), CB_SETCURSEL,
                       static_cast<WPARAM>(cycle % 10), 0);
        const int end = cycle % 2 == 0 ? IDC_SETTINGS_APPLY : IDC_SETTINGS_CANCEL;
        ::SendMessageW(::GetDlgItem(dialog, end), BM_CLICK, 0, 0);
        return true;
    }});
    module.runCommand(SETTINGS_COMMAND);
    ASSERT_TRUE(script.finished()) << "no settings dialog inside the command";
    ASSERT_FALSE(script.gaveUp());
}

void aboutCycle(const LoadedPlugin& module) {
    TimerScript script({[] {
        const HWND box = findThreadWindow(L"#32770", L"About Glyphora");
        if (box == nullptr) {
            return false;
        }
        ::SendMessageW(box, TDM_CLICK_BUTTON, IDOK, 0);
        return true;
    }});
    module.runCommand(ABOUT_COMMAND);
    ASSERT_TRUE(script.finished()) << "no About box inside the command";
    ASSERT_FALSE(script.gaveUp());
}

TEST_F(SoakTest, DialogCyclesLeaveNoWindowGdiObjectOrMemoryBehind) {
    const ModuleGdiObjects gdi(module->module());
    ASSERT_TRUE(gdi.redirected());
    module->setInfo(host.nppData());

    CycleTally tally;
    std::size_t mostLiveFonts = 0;
    auto runCycles = [&](int first, int count) {
        for (int cycle = first; cycle < first + count; ++cycle) {
            SCOPED_TRACE(::testing::Message() << "cycle " << cycle);
            ASSERT_NO_FATAL_FAILURE(selectionCycle(*module, cycle, tally));
            ASSERT_NO_FATAL_FAILURE(settingsCycle(*module, cycle));
            ASSERT_NO_FATAL_FAILURE(aboutCycle(*module));
            host.pumpPending(0);
            // The stand-in's record of what it was asked grows with every opening (each asks
            // for every language's name); it is the test's memory, not the module's.
            host.messages.clear();
            host.languageRequests.clear();

            ASSERT_TRUE(threadWindows(L"#32770").empty()) << "a dialog window was left";
            ASSERT_TRUE(threadWindows(L"ComboLBox").empty()) << "a dropped list was left";
            ASSERT_TRUE(host.modelessDialogs.empty()) << "a dialog is still announced";
            const testing::GdiObjectCounts counts = gdi.counts();
            // The two process-wide fonts stay; every pen and brush goes with its paint.
            ASSERT_LE(counts.liveFonts, 2u);
            ASSERT_EQ(counts.livePens, 0u);
            ASSERT_EQ(counts.liveBrushes, 0u);
            mostLiveFonts = std::max(mostLiveFonts, counts.liveFonts);
        }
    };

    runCycles(0, WARM_UP_CYCLES);
    const std::size_t afterWarmUp = processMemory().privateBytes;
    runCycles(WARM_UP_CYCLES, MEASURED_CYCLES);
    const std::size_t afterFirstRun = processMemory().privateBytes;
    runCycles(WARM_UP_CYCLES + MEASURED_CYCLES, MEASURED_CYCLES);
    const std::size_t afterSecondRun = processMemory().privateBytes;
    if (HasFatalFailure()) {
        return;
    }

    const testing::GdiObjectCounts counts = gdi.counts();
    std::cout << "[soak] " << WARM_UP_CYCLES + 2 * MEASURED_CYCLES
              << " cycles of each dialog; private bytes after warm-up " << afterWarmUp << ", after "
              << MEASURED_CYCLES << " more " << afterFirstRun << ", after " << 2 * MEASURED_CYCLES
              << " more " << afterSecondRun << "; module fonts made " << counts.fontsMade
              << ", pens " << counts.pensMade << ", brushes " << counts.brushesMade << "; at most "
              << mostLiveFonts << " fonts live; " << tally.pins << " pins, " << tally.unpins
              << " unpins\n";

    // What was counted was really made: the wrappers saw every kind, and pins and unpins ran.
    EXPECT_GE(counts.fontsMade, static_cast<std::size_t>(WARM_UP_CYCLES + 2 * MEASURED_CYCLES));
    EXPECT_GT(counts.pensMade, 0u);
    EXPECT_GT(counts.brushesMade, 0u);
    EXPECT_GT(tally.pins, 0);
    EXPECT_GT(tally.unpins, 0);
    for (const HGDIOBJ object : gdi.liveObjects()) {
        EXPECT_EQ(::GetObjectType(object), static_cast<DWORD>(OBJ_FONT));
    }
    EXPECT_LE(afterSecondRun, afterFirstRun + MEMORY_TOLERANCE)
        << "memory grew with the number of cycles";
}

// Tabs open, are activated (again) and close in a random mix, at most MAX_OPEN_TABS at once.
// Buffer ids come from a small pool and are handed out again once closed, as the editor may:
// a reused id is asked about again only if its close took it out of the watcher's record,
// and an open tab activated again is asked about only if the record lost it. So the record
// holds exactly the open tabs at every step. The ids share their low 32 bits in fours.
TEST_F(SoakTest, TenThousandTabsLeaveTheWatcherRememberingOnlyTheOpenOnes) {
    constexpr int TABS = 10'000;
    constexpr std::size_t MAX_OPEN_TABS = 40;
    constexpr std::size_t ID_POOL = 2 * MAX_OPEN_TABS;

    module->setInfo(host.nppData());
    std::deque<BufferId> unused; // closed or never used, oldest first
    for (std::size_t k = 0; k < ID_POOL; ++k) {
        unused.push_back((BufferId{k + 1} << 32) | (k % 4));
    }
    std::vector<BufferId> open;
    host.currentBuffer = unused.front();
    unused.pop_front();
    open.push_back(host.currentBuffer);
    std::size_t seen = host.messages.size();
    module->notify(NPPN_READY);
    auto extensionRequests = [&] {
        const auto asked = std::count(host.messages.begin() + static_cast<std::ptrdiff_t>(seen),
                                      host.messages.end(), NPPM_GETEXTPART);
        seen = host.messages.size();
        return asked;
    };
    ASSERT_EQ(extensionRequests(), 1);

    auto activate = [&](BufferId id) {
        host.currentBuffer = id;
        module->notify(NPPN_BUFFERACTIVATED, static_cast<UINT_PTR>(id));
    };

    std::mt19937 random(20240607);
    int opened = 1;
    while (opened < TABS) {
        const unsigned pick = random() % 3;
        if ((pick == 0 && open.size() < MAX_OPEN_TABS) || open.size() <= 1) {
            const BufferId id = unused.front();
            unused.pop_front();
            open.push_back(id);
            ++opened;
            activate(id);
            ASSERT_EQ(extensionRequests(), 1) << "tab " << opened << ": a reused id was not new";
        } else if (pick == 1) {
            activate(open[random() % open.size()]);
            ASSERT_EQ(extensionRequests(), 0) << "tab " << opened << ": an open tab was forgotten";
        } else {
            const std::size_t index = random() % open.size();
            const BufferId closing = open[index];
            module->notify(NPPN_FILEBEFORECLOSE, static_cast<UINT_PTR>(closing));
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(index));
            unused.push_back(closing);
            if (closing == host.currentBuffer) {
                activate(open[std::min(index, open.size() - 1)]);
            }
            ASSERT_EQ(extensionRequests(), 0) << "tab " << opened << ": a close asked something";
        }
    }

    // The ids still unused were closed last and never came back: they too were forgotten.
    for (const BufferId id : unused) {
        activate(id);
        module->notify(NPPN_FILEBEFORECLOSE, static_cast<UINT_PTR>(id));
    }
    EXPECT_EQ(extensionRequests(), static_cast<std::ptrdiff_t>(unused.size()));
    EXPECT_TRUE(threadWindows(L"#32770").empty()) << "a tab with an extension opened a dialog";
}

} // namespace
} // namespace glyphora
