// @file Both dialogs of the shipped DLL at the system DPI, in every UI language: scaled geometry
// (English exactly the tables', a translation that needs it widened by one factor), every control
// inside the client area, every text inside its control, and list rows tall enough for
// favourites.
//
// Run once per DPI through scripts/wine/with-dpi-prefix, which sets GLYPHORA_EXPECTED_DPI.
// Prints, per control, the measured text extent against the control's size.
#include "core/translations.h"
#include "support/creation_log.h"
#include "support/dialog_tables.h"
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "support/timer_script.h"
#include "ui/selection_dialog.h"
#include "win/utf8_text.h"
#include "win/win32_handle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {
namespace {

using testing::CreatedWindow;
using testing::CreationLog;
using testing::LoadedPlugin;
using testing::ScratchDir;
using testing::StandInHost;
using testing::TimerScript;

enum class Kind { Label, ComboBox, CheckBox, PushButton };

Kind kindOf(const testing::ExpectedControl& control) {
    const std::wstring_view className = control.className;
    if (className == L"STATIC") {
        return Kind::Label;
    }
    if (className == L"COMBOBOX") {
        return Kind::ComboBox;
    }
    return (control.style & BS_TYPEMASK) == BS_AUTOCHECKBOX ? Kind::CheckBox : Kind::PushButton;
}

struct DialogSpec {
    const char* name;
    std::string language; // the editor's file name; "" for English
    const wchar_t* title;
    int width, height;
    std::vector<testing::ExpectedControl> controls; // in creation order, at 96 DPI
};

// The English table with each control's text in the given language.
std::vector<testing::ExpectedControl> withTexts(std::vector<testing::ExpectedControl> controls,
                                                std::initializer_list<const wchar_t*> texts) {
    auto text = texts.begin();
    for (testing::ExpectedControl& control : controls) {
        control.text = *text++;
    }
    return controls;
}

DialogSpec selectionDialog(const UiTexts& texts) {
    return {"selection",
            texts.fileName,
            texts.selectLanguage,
            390,
            210,
            withTexts({std::begin(testing::SELECTION_DIALOG_CONTROLS),
                       std::end(testing::SELECTION_DIALOG_CONTROLS)},
                      {texts.selectionPrompt, L"", texts.favorite, L"", texts.ok, texts.cancel})};
}

DialogSpec settingsDialog(const UiTexts& texts) {
    return {
        "settings",
        texts.fileName,
        texts.settingsTitle,
        400,
        220,
        withTexts({std::begin(testing::SETTINGS_DIALOG_CONTROLS),
                   std::end(testing::SETTINGS_DIALOG_CONTROLS)},
                  {texts.maximumFavorites, L"", texts.showOnNewTabs, texts.applySuggestionToNewTabs,
                   texts.newTabsTakeLanguage, texts.apply, texts.cancel})};
}

const DialogSpec SELECTION_DIALOG = selectionDialog(englishTexts());

int systemDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

std::optional<int> expectedDpi() {
    const char* value = std::getenv("GLYPHORA_EXPECTED_DPI");
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::atoi(value);
}

int scaled(int pixels) {
    return ::MulDiv(pixels, systemDpi(), 96);
}

HFONT fontOf(HWND control) {
    return reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
}

SIZE textExtent(HWND control, HFONT font, const std::wstring& text) {
    const WindowDc dc(control);
    const SelectedObject selected(dc.get(), font);
    SIZE size{};
    ::GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

LOGFONTW descriptionOf(HFONT font) {
    LOGFONTW description{};
    ::GetObjectW(font, sizeof description, &description);
    return description;
}

// Height of one line, the gap to the next included.
int lineHeight(HWND window, HFONT font) {
    const WindowDc dc(window);
    const SelectedObject selected(dc.get(), font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// The control's rectangle in its dialog's client coordinates.
RECT rectInDialog(HWND control, HWND dialog) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A control painted through WM_PRINTCLIENT into a 32-bit DIB of its own size: it paints there
// as on the screen, and no other program's window on the shared display can cover it.
class ControlPicture {
  public:
    explicit ControlPicture(HWND control) {
        RECT client{};
        ::GetClientRect(control, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        const WindowDc screen(nullptr);
        dc_.reset(::CreateCompatibleDC(screen.get()));
        void* bits = nullptr;
        bitmap_.reset(::CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<const DWORD*>(bits);
        if (bits_ == nullptr) {
            return;
        }
        const SelectedObject selected(dc_.get(), bitmap_.get());
        ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_.get()),
                       PRF_CLIENT | PRF_ERASEBKGND);
    }

    // The leftmost column in which the two pictures differ, or nothing.
    std::optional<int> firstDifferentColumn(const ControlPicture& other) const {
        ::GdiFlush();
        if (bits_ == nullptr || other.bits_ == nullptr || width_ != other.width_ ||
            height_ != other.height_) {
            return std::nullopt;
        }
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) {
                const int i = y * width_ + x;
                if ((bits_[i] & 0xFFFFFF) != (other.bits_[i] & 0xFFFFFF)) {
                    return x;
                }
            }
        }
        return std::nullopt;
    }

  private:
    struct MemoryDcTraits {
        using Handle = HDC;
        static Handle invalid() { return nullptr; }
        static void release(Handle dc) { ::DeleteDC(dc); }
    };
    UniqueHandle<MemoryDcTraits> dc_;
    UniqueHandle<GdiTraits<HBITMAP>> bitmap_;
    const DWORD* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Where a check box starts its text: the control is painted with its text and with a blank in
// its place, and the first column that differs is the text's left edge. That is the box and the
// gap after it, as this system draws them (a glyph's left bearing can only add to it). A blank,
// not an empty text: the box is centred on the text's line, and without one it moves.
std::optional<int> checkBoxTextStart(HWND check) {
    const std::wstring text = testing::windowText(check);
    const ControlPicture withText(check);
    ::SetWindowTextW(check, L" ");
    const ControlPicture withoutText(check);
    ::SetWindowTextW(check, text.c_str());
    return withText.firstDifferentColumn(withoutText);
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "label";
    case Kind::ComboBox:
        return "combo box";
    case Kind::CheckBox:
        return "check box";
    case Kind::PushButton:
        return "button";
    }
    return "?";
}

void printHeader(const DialogSpec& layout, HWND dialog, HFONT font) {
    RECT window{};
    ::GetWindowRect(dialog, &window);
    RECT client{};
    ::GetClientRect(dialog, &client);
    std::printf(
        "\nDPI %d, %s dialog (%s): window %ldx%ld, client %ldx%ld, message font height %ld, "
        "SM_CXMENUCHECK %d, SM_CXEDGE %d\n",
        systemDpi(), layout.name, layout.language.empty() ? "English" : layout.language.c_str(),
        window.right - window.left, window.bottom - window.top, client.right, client.bottom,
        descriptionOf(font).lfHeight, ::GetSystemMetrics(SM_CXMENUCHECK),
        ::GetSystemMetrics(SM_CXEDGE));
    std::printf("  %-10s %-48s %11s %9s %10s %13s %s\n", "control", "text", "extent", "+ before",
                "= needs", "control", "right edge / client");
}

// What the user sees of every control of `dialog`, checked and printed. Inside the client
// area: a label's text (a label may be wider than the window, as the selection dialog's is at
// every DPI), every other control's whole rectangle, the combo boxes closed. Inside the
// control: a label's text extent; a check box's text after the box and gap it draws; a push
// button's text within its 3-D edges on both sides.
void checkControlsFit(const DialogSpec& layout, HWND dialog,
                      const std::vector<CreatedWindow>& made) {
    printHeader(layout, dialog, fontOf(made.front().window));
    RECT client{};
    ::GetClientRect(dialog, &client);
    // The text that needs the most of its control's width, for the translators' notes.
    std::wstring widestText;
    int widestNeeds = 0;
    int widestWidth = 0;
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const testing::ExpectedControl& want = layout.controls[i];
        const HWND control = made[i].window;
        const std::string label = std::string(layout.name) + " dialog, " + kindName(kindOf(want));
        SCOPED_TRACE(label);
        const RECT rect = rectInDialog(control, dialog);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (kindOf(want) == Kind::ComboBox) {
            EXPECT_TRUE(contains(client, rect))
                << "closed combo box (" << rect.left << "," << rect.top << ")-(" << rect.right
                << "," << rect.bottom << ") outside the client area";
            std::printf("  %-10s %-48s %11s %9s %10s %6dx%-6d right %ld / %ld\n",
                        kindName(kindOf(want)), "(closed)", "", "", "", width, height, rect.right,
                        client.right);
            continue;
        }
        const SIZE extent = textExtent(control, fontOf(control), want.text);
        int before = 0;    // what the control draws before its text
        int widthLost = 0; // what it keeps of its width for other things
        int heightLost = 0;
        if (kindOf(want) == Kind::CheckBox) {
            const std::optional<int> start = checkBoxTextStart(control);
            ASSERT_TRUE(start.has_value()) << "the check box's text could not be found";
            before = *start;
        } else if (kindOf(want) == Kind::PushButton) {
            widthLost = 2 * ::GetSystemMetrics(SM_CXEDGE);
            heightLost = 2 * ::GetSystemMetrics(SM_CYEDGE);
        }
        const int needs = before + extent.cx + widthLost;
        EXPECT_LE(needs, width) << "the text is wider than its control";
        if (needs > widestNeeds) {
            widestText = want.text;
            widestNeeds = needs;
            widestWidth = width;
        }
        EXPECT_LE(extent.cy + heightLost, height) << "the text is taller than its control";

        RECT seen = rect;
        if (kindOf(want) == Kind::Label) {
            // A left-aligned label shows its text from its top-left corner; the rest is empty.
            seen.right = rect.left + extent.cx;
            seen.bottom = rect.top + extent.cy;
            for (std::size_t j = 0; j < layout.controls.size(); ++j) {
                RECT overlap{};
                const RECT other = rectInDialog(made[j].window, dialog);
                EXPECT_TRUE(j == i || !::IntersectRect(&overlap, &seen, &other))
                    << "the label's text runs under control " << j + 1;
            }
        }
        EXPECT_TRUE(contains(client, seen))
            << "(" << seen.left << "," << seen.top << ")-(" << seen.right << "," << seen.bottom
            << ") outside the client area " << client.right << "x" << client.bottom;

        // UTF-8: the C runtime's %ls stops at the first character outside its locale.
        const std::wstring quoted = L"\"" + std::wstring(want.text) + L"\"";
        std::printf("  %-10s %-48s %5ldx%-5ld %9d %10d %6dx%-6d right %ld / %ld\n",
                    kindName(kindOf(want)), toUtf8(quoted).c_str(), extent.cx, extent.cy,
                    before + widthLost, needs, width, height, seen.right, client.right);
    }
    std::printf("  widest: \"%s\" needs %d of %d px\n", toUtf8(widestText).c_str(), widestNeeds,
                widestWidth);
}

// The window and every control made at the table's pixels scaled by DPI / 96, and the window
// placed by the centring rule from its size on the 1920 x 1080 screen. English keeps exactly that
// geometry. A translation may widen the dialog, and then by one factor for all of it: the window's
// width and every control's x and width (to the pixel, as each is rounded on its own); heights
// and y stay.
void checkScaledGeometry(const DialogSpec& layout, HWND dialog, const CreationLog& log) {
    SCOPED_TRACE(std::string(layout.name) + " dialog, " + layout.language);
    RECT window{};
    ::GetWindowRect(dialog, &window);
    const int tableWidth = scaled(layout.width);
    const int width = window.right - window.left;
    const int height = scaled(layout.height);
    const double factor = static_cast<double>(width) / tableWidth;
    if (layout.language.empty()) {
        EXPECT_EQ(width, tableWidth) << "English keeps the table's width";
    } else {
        EXPECT_GE(width, tableWidth) << "a dialog only ever grows";
    }
    EXPECT_EQ(window.bottom - window.top, height);
    EXPECT_EQ(window.left, (1920 - width) / 2);
    EXPECT_EQ(window.top, (1080 - height) / 4);

    const std::vector<CreatedWindow> made = log.childrenOf(dialog);
    ASSERT_EQ(made.size(), layout.controls.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const testing::ExpectedControl& want = layout.controls[i];
        SCOPED_TRACE(kindName(kindOf(want)));
        EXPECT_EQ(made[i].text, want.text);
        EXPECT_NEAR(made[i].x, scaled(want.x) * factor, 1.0);
        EXPECT_EQ(made[i].y, scaled(want.y));
        EXPECT_NEAR(made[i].width, scaled(want.width) * factor, 1.0);
        EXPECT_EQ(made[i].height, scaled(want.height));
        if (layout.language.empty()) {
            EXPECT_EQ(made[i].x, scaled(want.x));
            EXPECT_EQ(made[i].width, scaled(want.width));
        }
    }
    if (width != tableWidth) {
        std::printf("  widened by %.3f: %d px instead of %d\n", factor, width, tableWidth);
    }
}

// The dialog procedure itself: SendMessageW to a dialog does not return what it answered.
INT_PTR callProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto procedure = reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    return procedure(dialog, message, wParam, lParam);
}

class DpiLayoutTest : public ::testing::Test {
  protected:
    StandInHost host;
    ScratchDir dir{L"glyphora-dpi-layout"};
    std::unique_ptr<LoadedPlugin> plugin;

    void SetUp() override {
        const std::optional<int> expected = expectedDpi();
        ASSERT_TRUE(expected.has_value()) << "run through scripts/wine/with-dpi-prefix DPI";
        ASSERT_EQ(systemDpi(), *expected) << "the prefix's LogPixels did not take effect";
        ASSERT_EQ(::GetSystemMetrics(SM_CXSCREEN), 1920);
        ASSERT_EQ(::GetSystemMetrics(SM_CYSCREEN), 1080);
        host.configDir = dir.path();
        plugin = std::make_unique<LoadedPlugin>();
        ASSERT_TRUE(plugin->loaded());
        plugin->setInfo(host.nppData());
    }

    // The editor announces another UI language, as when the user picks one in its Preferences.
    void useLanguage(const UiTexts& texts) {
        host.uiLanguage = texts.fileName;
        plugin->notify(NPPN_NATIVELANGCHANGED, 0, host.window());
    }
};

TEST_F(DpiLayoutTest, SelectionDialogIsScaledAndEveryTextFits) {
    for (const UiTexts& texts : allTranslations()) {
        const DialogSpec layout = selectionDialog(texts);
        useLanguage(texts);
        CreationLog log;
        plugin->runCommand(SELECT_LANGUAGE_COMMAND);
        const HWND dialog = testing::findThreadWindow(DIALOG_CLASS, layout.title);
        ASSERT_NE(dialog, nullptr) << texts.fileName;
        checkScaledGeometry(layout, dialog, log);
        const std::vector<CreatedWindow> made = log.childrenOf(dialog);
        ASSERT_EQ(made.size(), layout.controls.size());
        checkControlsFit(layout, dialog, made);
        ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        EXPECT_FALSE(::IsWindow(dialog));
    }
}

TEST_F(DpiLayoutTest, ListRowsAreAtLeastAFavouriteLineHigh) {
    plugin->runCommand(SELECT_LANGUAGE_COMMAND);
    const HWND dialog = testing::findThreadWindow(DIALOG_CLASS, SELECTION_DIALOG.title);
    ASSERT_NE(dialog, nullptr);
    const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
    // Pinned, so that a favourite row exists and is painted in the favourite font.
    ::SendMessageW(::GetDlgItem(dialog, IDC_FAVORITE_CHECK), BM_CLICK, 0, 0);
    ASSERT_EQ(::SendMessageW(::GetDlgItem(dialog, IDC_FAVORITE_CHECK), BM_GETCHECK, 0, 0),
              BST_CHECKED);

    // The favourite font: the dialog font, bold, a fifth taller and wider, truncated.
    LOGFONTW favorite = descriptionOf(fontOf(combo));
    favorite.lfWeight = FW_BOLD;
    favorite.lfHeight = static_cast<LONG>(favorite.lfHeight * 1.2);
    favorite.lfWidth = static_cast<LONG>(favorite.lfWidth * 1.2);
    const UniqueFont favoriteFont(::CreateFontIndirectW(&favorite));
    ASSERT_TRUE(favoriteFont);
    const int favoriteLine = lineHeight(combo, favoriteFont.get());
    const int plainLine = lineHeight(combo, fontOf(combo));

    // The selection field (item -1) and every row get the same height.
    for (const UINT item : {static_cast<UINT>(-1), 0u}) {
        MEASUREITEMSTRUCT measure{ODT_COMBOBOX, IDC_LANG_COMBO, item, 0, 7, 0};
        ASSERT_TRUE(callProcedure(dialog, WM_MEASUREITEM, IDC_LANG_COMBO,
                                  reinterpret_cast<LPARAM>(&measure)));
        EXPECT_EQ(measure.itemHeight, static_cast<UINT>(scaled(25))) << "item " << item;
        EXPECT_GE(static_cast<int>(measure.itemHeight), favoriteLine) << "item " << item;
    }
    std::printf("\nDPI %d, list rows: height %d, favourite font %ld (line %d), dialog font %ld "
                "(line %d)\n",
                systemDpi(), scaled(25), favorite.lfHeight, favoriteLine,
                descriptionOf(fontOf(combo)).lfHeight, plainLine);
    ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
}

TEST_F(DpiLayoutTest, SettingsDialogIsScaledAndEveryTextFits) {
    for (const UiTexts& texts : allTranslations()) {
        SCOPED_TRACE(texts.fileName);
        const DialogSpec layout = settingsDialog(texts);
        useLanguage(texts);
        CreationLog log;
        bool checked = false;
        TimerScript script({[&] {
            const HWND dialog = testing::findThreadWindow(DIALOG_CLASS, layout.title);
            if (dialog == nullptr) {
                return false;
            }
            // The checks run inside the dialog's own loop; the dialog is cancelled whatever
            // they find, so that the command returns.
            [&] {
                checkScaledGeometry(layout, dialog, log);
                const std::vector<CreatedWindow> made = log.childrenOf(dialog);
                ASSERT_EQ(made.size(), layout.controls.size());
                checkControlsFit(layout, dialog, made);
                checked = true;
            }();
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        }});
        plugin->runCommand(SETTINGS_COMMAND);
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(script.gaveUp());
        EXPECT_TRUE(checked);
    }
}

} // namespace
} // namespace glyphora
