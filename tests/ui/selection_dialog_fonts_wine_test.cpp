// @file The selection dialog's fonts over many showings: replaced fonts go once no dialog uses
// them.
#include "host/plugin_state.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/dialog_shell.h"
#include "ui/selection_dialog.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphora {
namespace {

using testing::ScratchDir;
using testing::StandInHost;

class SelectionDialogFontsTest : public ::testing::Test {
  protected:
    StandInHost host;
    ScratchDir dir{L"glyphora-dialog-fonts"};

    void SetUp() override {
        host.configDir = dir.path();
        plugin = PluginState{};
        plugin.moduleInstance = ::GetModuleHandleW(nullptr);
        plugin.nppData = host.nppData();
    }

    void TearDown() override {
        for (const HWND dialog : testing::threadWindows(DIALOG_CLASS, SELECT_LANGUAGE_TITLE)) {
            ::DestroyWindow(dialog);
        }
    }

    HWND open() {
        showSelectionDialog();
        return testing::findThreadWindow(DIALOG_CLASS, SELECT_LANGUAGE_TITLE);
    }

    static void cancel(HWND dialog) {
        ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    }
};

bool isLiveFont(HFONT font) {
    return ::GetObjectType(font) == OBJ_FONT;
}

TEST_F(SelectionDialogFontsTest, FontsOfEarlierShowingsAreDeleted) {
    // Two handles are added per showing, so the first showing has nothing to compare and the third
    // checks four: both fonts of each of the two showings before it.
    std::vector<HFONT> earlier;
    for (int showing = 0; showing < 300; ++showing) {
        const HWND dialog = open();
        ASSERT_NE(dialog, nullptr);
        const std::vector<HWND> controls = testing::childWindows(dialog);
        ASSERT_EQ(controls.size(), 6u);
        for (const HWND control : controls) {
            ASSERT_EQ(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)),
                      dialogFont());
        }
        ASSERT_TRUE(isLiveFont(dialogFont()));
        ASSERT_TRUE(isLiveFont(favoriteFont()));
        for (const HFONT font : earlier) {
            // Wine hands a freed handle's value out again, so a current font may carry the
            // value of a deleted one.
            if (font == dialogFont() || font == favoriteFont()) {
                continue;
            }
            ASSERT_FALSE(isLiveFont(font))
                << "a font of an earlier showing, at showing " << showing;
        }
        earlier.push_back(dialogFont());
        earlier.push_back(favoriteFont());
        cancel(dialog);
        ASSERT_FALSE(::IsWindow(dialog));
    }
}

TEST_F(SelectionDialogFontsTest, AFontReplacedWhileTheDialogIsOpenLastsUntilItCloses) {
    const HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    const auto inUse = reinterpret_cast<HFONT>(::SendMessageW(combo, WM_GETFONT, 0, 0));
    const HFONT favorite = favoriteFont();

    // As the settings dialog's initialisation and another selection dialog's would.
    refreshDialogFont();
    makeFavoriteFont();
    // The font must really have been replaced, or the checks below would only show that the
    // current fonts are alive.
    ASSERT_NE(dialogFont(), inUse);
    EXPECT_TRUE(isLiveFont(inUse)) << "the open dialog's controls still use it";
    EXPECT_TRUE(isLiveFont(favorite)) << "the open dialog still paints with it";

    // Closing ends the last use of the replaced pair, so both go now; the newer pair is current
    // and must outlive a dialog that never used it.
    cancel(dialog);
    EXPECT_FALSE(isLiveFont(inUse));
    EXPECT_FALSE(isLiveFont(favorite));
    EXPECT_TRUE(isLiveFont(dialogFont()));
    EXPECT_TRUE(isLiveFont(favoriteFont()));
}

} // namespace
} // namespace glyphora
