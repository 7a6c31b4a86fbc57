// @file The settings dialog: its controls, Apply and Cancel, and the local loop that waits for it.
#include "ui/settings_dialog.h"

#include "core/catalogue.h"
#include "core/settings.h"
#include "core/translations.h"
#include "host/plugin_state.h"
#include "host/settings_file.h"
#include "ui/dark_mode.h"
#include "ui/dialog_record.h"
#include "ui/dialog_shell.h"
#include "ui/modal_owner.h"
#include "win/exception_barrier.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace glyphora {
namespace {

constexpr DWORD SETTINGS_DIALOG_STYLE =
    WS_POPUPWINDOW | WS_DLGFRAME | DS_MODALFRAME | DS_SETFOREGROUND;
// Wide enough for the longest English check box, "New tabs take the language of the tab they
// are opened from", so that English keeps its size.
constexpr int SETTINGS_DIALOG_WIDTH = 400;
constexpr int CHECK_BOX_WIDTH = 350;
// The check boxes' rows, then the buttons below them, centred.
constexpr int CHECK_BOX_ROW = 30;
constexpr int CHECK_BOXES = 3;
constexpr int BUTTONS_Y = 80 + (CHECK_BOXES - 1) * CHECK_BOX_ROW;
constexpr int SETTINGS_DIALOG_HEIGHT = 160 + (CHECK_BOXES - 1) * CHECK_BOX_ROW;
constexpr int APPLY_X = 100;
constexpr int CANCEL_X = 220;

constexpr DWORD PUSH_BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The one open settings dialog's controls; the next opening sets them afresh.
struct SettingsControls {
    HWND maxFavoritesCombo = nullptr;
    HWND autoShowCheck = nullptr;
    HWND applySuggestionCheck = nullptr;
    HWND sourceLanguageCheck = nullptr;
};

DialogRecord record;
SettingsControls openDialog;
// Modal, as the About box: with the host enabled, its shortcuts (Ctrl+S among them) would
// never run while our loop, not the host's, reads the keys.
ModalOwner dialogOwner;

void addMaximumRows(HWND combo) {
    for (int value = MIN_FAVORITES; value <= MAX_FAVORITES; ++value) {
        const std::wstring text = std::to_wstring(value);
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(value - 1),
                       static_cast<LPARAM>(value));
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(plugin.settings.maxFavorites - 1), 0);
}

// The prompt's text ends before the drop-down beside it, which starts at 180.
constexpr int PROMPT_ROOM = 180 - 20 - 4;

void addControls(HWND dialog) {
    const UiTexts& texts = uiTexts();
    widenToFit(dialog, {{texts.maximumFavorites, TextRoom::Label, PROMPT_ROOM},
                        {texts.showOnNewTabs, TextRoom::CheckBox, CHECK_BOX_WIDTH},
                        {texts.applySuggestionToNewTabs, TextRoom::CheckBox, CHECK_BOX_WIDTH},
                        {texts.newTabsTakeLanguage, TextRoom::CheckBox, CHECK_BOX_WIDTH},
                        {texts.apply, TextRoom::PushButton, 80},
                        {texts.cancel, TextRoom::PushButton, 80}});
    addChildControl(dialog, 0, L"STATIC", texts.maximumFavorites, WS_CHILD | WS_VISIBLE, 20, 15,
                    200, 25, 0);
    openDialog.maxFavoritesCombo =
        addChildControl(dialog, WS_EX_CLIENTEDGE, L"COMBOBOX", L"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 180,
                        12, 50, 200, IDC_MAXFAV_COMBO);
    addMaximumRows(openDialog.maxFavoritesCombo);
    openDialog.autoShowCheck = addChildControl(dialog, 0, L"BUTTON", texts.showOnNewTabs,
                                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                                               20, 45, CHECK_BOX_WIDTH, 25, IDC_AUTOSHOW_CHECK);
    ::SendMessageW(openDialog.autoShowCheck, BM_SETCHECK,
                   plugin.settings.autoShowOnNewTab ? BST_CHECKED : BST_UNCHECKED, 0);
    openDialog.applySuggestionCheck =
        addChildControl(dialog, 0, L"BUTTON", texts.applySuggestionToNewTabs,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 20,
                        45 + CHECK_BOX_ROW, CHECK_BOX_WIDTH, 25, IDC_APPLY_SUGGESTION_CHECK);
    ::SendMessageW(openDialog.applySuggestionCheck, BM_SETCHECK,
                   plugin.settings.applySuggestionToNewTabs ? BST_CHECKED : BST_UNCHECKED, 0);
    openDialog.sourceLanguageCheck =
        addChildControl(dialog, 0, L"BUTTON", texts.newTabsTakeLanguage,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 20,
                        45 + 2 * CHECK_BOX_ROW, CHECK_BOX_WIDTH, 25, IDC_SOURCE_LANGUAGE_CHECK);
    ::SendMessageW(openDialog.sourceLanguageCheck, BM_SETCHECK,
                   plugin.settings.newTabsTakeSourceLanguage ? BST_CHECKED : BST_UNCHECKED, 0);
    addChildControl(dialog, 0, L"BUTTON", texts.apply, PUSH_BUTTON_STYLE, APPLY_X, BUTTONS_Y, 80,
                    32, IDC_SETTINGS_APPLY);
    addChildControl(dialog, 0, L"BUTTON", texts.cancel, PUSH_BUTTON_STYLE, CANCEL_X, BUTTONS_Y, 80,
                    32, IDC_SETTINGS_CANCEL);
}

void apply(HWND dialog) {
    // Refreshing an open selection list asks the host, which may ask for this dialog again.
    beginClosing(record, dialog);
    const LRESULT row = ::SendMessageW(openDialog.maxFavoritesCombo, CB_GETCURSEL, 0, 0);
    const LRESULT value =
        ::SendMessageW(openDialog.maxFavoritesCombo, CB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    const LRESULT state = ::SendMessageW(openDialog.autoShowCheck, BM_GETCHECK, 0, 0);
    const LRESULT applySuggestion =
        ::SendMessageW(openDialog.applySuggestionCheck, BM_GETCHECK, 0, 0);
    const LRESULT sourceLanguage =
        ::SendMessageW(openDialog.sourceLanguageCheck, BM_GETCHECK, 0, 0);

    const std::int32_t old = plugin.settings.maxFavorites;
    // A drop-down with no selection has no value to give: the maximum stays.
    if (row != CB_ERR) {
        plugin.settings.maxFavorites = static_cast<std::int32_t>(value);
    }
    plugin.settings.autoShowOnNewTab = state == BST_CHECKED;
    plugin.settings.applySuggestionToNewTabs = applySuggestion == BST_CHECKED;
    plugin.settings.newTabsTakeSourceLanguage = sourceLanguage == BST_CHECKED;
    if (plugin.settings.maxFavorites < old) {
        const std::int32_t favoritesBefore = countFavorites(plugin.catalogue);
        trimFavorites(plugin.catalogue, plugin.displayOrder, plugin.settings.maxFavorites);
        // An open selection list would go on showing the unpinned ones as favourites.
        if (countFavorites(plugin.catalogue) != favoritesBefore) {
            favoritesChangedElsewhere();
        }
    }
    saveSettings();
    releaseModalOwner(dialogOwner);
    closeDialog(dialog);
}

INT_PTR handleMessage(HWND dialog, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_INITDIALOG:
        beginDialog(record, dialog);
        openDialog = SettingsControls{};
        addControls(dialog);
        centreDialog(dialog);
        joinHostDarkMode(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SETTINGS_APPLY:
        case IDOK:
            apply(dialog);
            break;
        case IDC_SETTINGS_CANCEL:
        case IDCANCEL:
            // Only Apply changes the settings, so Cancel has nothing to undo; restoring a copy
            // would undo what was read or changed elsewhere while the dialog was open.
            beginClosing(record, dialog);
            releaseModalOwner(dialogOwner);
            closeDialog(dialog);
            break;
        default:
            break;
        }
        return TRUE;
    case WM_DESTROY:
        // Also when destroyed from outside, as with the host window.
        beginClosing(record, dialog);
        return FALSE;
    case WM_NCDESTROY:
        // Every control is gone by now; the dialog manager still needs this message itself.
        if (dialog == record.window) {
            openDialog = SettingsControls{};
        }
        endDialog(record, dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK settingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return withoutExceptions(INT_PTR{FALSE},
                             [&] { return handleMessage(dialog, message, wParam); });
}

} // namespace

void showSettingsDialog() {
    if (requestOpening(record) != OpeningRequest::MakeNew) {
        return;
    }
    if (reloadSettingsIfUnread()) {
        favoritesChangedElsewhere();
    }
    const bool ended = runModalDialog(
        createDialogWindow(uiTexts().settingsTitle, SETTINGS_DIALOG_STYLE, SETTINGS_DIALOG_WIDTH,
                           SETTINGS_DIALOG_HEIGHT, settingsDialogProc),
        dialogOwner);
    if (ended && takeReopenRequest(record)) {
        showSettingsDialog();
    }
}

} // namespace glyphora
