// @file The language selection dialog: its controls, the owner-drawn list and its commands.
#include "ui/selection_dialog.h"

#include "core/host_catalogue.h"
#include "core/opening_choice.h"
#include "core/reading_order.h"
#include "core/selection_list.h"
#include "core/translations.h"
#include "host/host_languages.h"
#include "host/host_messages.h"
#include "host/plugin_state.h"
#include "host/settings_file.h"
#include "ui/dark_mode.h"
#include "ui/dialog_record.h"
#include "ui/dialog_shell.h"
#include "ui/link_control.h"
#include "ui/list_type_to_find.h"
#include "ui/text_suggestion.h"
#include "win/exception_barrier.h"
#include "win/wide_text.h"
#include "win/win32_handle.h"

#include <windows.h>
// CB_SETMINVISIBLE; needs windows.h first.
#include <commctrl.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

constexpr DWORD DIALOG_STYLE = WS_POPUPWINDOW | WS_DLGFRAME | DS_MODALFRAME;
constexpr int DIALOG_WIDTH = 390;
// Room for the line that names a suggestion, between the list and the buttons.
constexpr int SUGGESTION_LINE_Y = 95;
constexpr int SUGGESTION_LINE_HEIGHT = 20;
constexpr int BUTTONS_Y = SUGGESTION_LINE_Y + SUGGESTION_LINE_HEIGHT + 10;
constexpr int DIALOG_HEIGHT = 180 + BUTTONS_Y - 95;

// Painting constants at 96 DPI.
constexpr int ROW_HEIGHT = 25;
constexpr int TEXT_INSET = 3;
constexpr int SEPARATOR_INSET = 5;

constexpr int VISIBLE_ROWS = 10;

// The prompt's own rectangle is wider than the window; its text may take the client width less
// a margin on each side and the frame.
constexpr int PROMPT_ROOM = DIALOG_WIDTH - 3 * 20;
// The suggestion's line is measured with the longest name the detector gives.
constexpr int SUGGESTION_ROOM = DIALOG_WIDTH - 2 * 20;
constexpr std::u16string_view LONGEST_SUGGESTED_NAME = u"Markdown (preinstalled dark mode)";
// The two-name line is measured with the longest near miss the detector makes; a longer pair
// that the line cannot hold is shown as its first name alone.
constexpr std::u16string_view LONGEST_NEAR_MISS_FIRST = u"Objective-C";
constexpr std::u16string_view LONGEST_NEAR_MISS_SECOND = u"JavaScript";

// Outlives each window: the next dialog starts from it and a toggle finds its language by name.
SelectionState selection;

// The one open dialog's controls and state. It holds the favourite font its rows were drawn
// with, so that a font replaced by a later dialog's initialisation is deleted only once this
// dialog has gone.
struct SelectionDialog {
    HWND languageCombo = nullptr;
    HWND favoriteCheck = nullptr;
    HWND suggestionText = nullptr;
    HWND suggestionLinks = nullptr; // none without the link control
    SharedFont favoriteFont;
    // What the opening rules chose last for the current tab, whether a sign in the text named
    // that suggestion outright, and the close runner-up named beside it (-1: none).
    OpeningChoice shown;
    bool shownDeclared = false;
    std::int32_t shownRunnerUp = -1;
    // The runner-up that the line names, and Alt+2 and its link pick (-1: one name or none).
    std::int32_t namedRunnerUp = -1;
    // Alt+1 and Alt+2 pick the names of the suggestion's line, wherever the focus is.
    UniqueHook pickKeys;
    // Until the user picks a row or toggles a favourite here, the selection follows the text.
    bool followingText = true;
    // Offered by the new-tab watcher for the current tab.
    bool offeredOnNewTab = false;
    // The text changed since that offer: what was there before (a tab restored with its text)
    // is the user's as it stands, and never takes a language unasked.
    bool textChangedSinceOffer = false;
};

DialogRecord record;
SelectionDialog openDialog;

// How the dialog being made, or the one to follow the closing one, was asked for.
DialogOpening requestedOpening = DialogOpening::Command;

void addRows(HWND combo, const LanguageList& list) {
    for (const ListRow& row : list.rows) {
        const LRESULT index = ::SendMessageW(combo, CB_ADDSTRING, 0,
                                             reinterpret_cast<LPARAM>(toWide(row.text).c_str()));
        ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                       static_cast<LPARAM>(row.itemData));
    }
}

// The model's view of the open dialog's controls.
class DialogView final : public SelectionView {
  public:
    bool favoriteShown = false;

    void selectRow(std::int32_t row) override {
        ::SendMessageW(openDialog.languageCombo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
    void showFavorite(bool favorite) override {
        favoriteShown = favorite;
        // Before the check box exists (the first selection), the mark is set when it is made.
        // A mark already right is left alone: setting it repaints the box, and after a click
        // the box has flipped its own mark already.
        const WPARAM mark = favorite ? BST_CHECKED : BST_UNCHECKED;
        if (openDialog.favoriteCheck != nullptr &&
            static_cast<WPARAM>(::SendMessageW(openDialog.favoriteCheck, BM_GETCHECK, 0, 0)) !=
                mark) {
            ::SendMessageW(openDialog.favoriteCheck, BM_SETCHECK, mark, 0);
        }
    }
    // Only the rows that changed: a reset and refill costs a message or two per row.
    void editRows(const std::vector<RowEdit>& edits) override {
        const HWND combo = openDialog.languageCombo;
        for (const RowEdit& edit : edits) {
            if (edit.kind == RowEdit::Kind::Erase) {
                ::SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(edit.row), 0);
                continue;
            }
            const LRESULT index =
                ::SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(edit.row),
                               reinterpret_cast<LPARAM>(toWide(edit.content.text).c_str()));
            ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                           static_cast<LPARAM>(edit.content.itemData));
        }
    }
};

// "%s" of the translation replaced by the name, marked to read as written in a right-to-left line.
std::wstring suggestionLine(std::u16string_view name) {
    const UiTexts& texts = uiTexts();
    return suggestionLineText(texts.suggestedFromText, toWide(name), texts.rightToLeft);
}

// Both names in their places; as links, each name a link.
std::wstring twoNameLine(std::u16string_view first, std::u16string_view second, bool asLinks) {
    const UiTexts& texts = uiTexts();
    const auto shown = [asLinks](std::u16string_view name) {
        return asLinks ? L"<a>" + toWide(name) + L"</a>" : toWide(name);
    };
    return suggestionLineText(texts.suggestedTwoFromText, shown(first), shown(second),
                              texts.rightToLeft);
}

// The link clicked or entered is the focused one: asked of the control, which numbers its links
// alike on Windows and Wine, while the notification's number counts the text between the links
// too on Wine.
int focusedLink(HWND links) {
    LITEM second{};
    second.mask = LIF_ITEMINDEX | LIF_STATE;
    second.iLink = 1;
    second.stateMask = LIS_FOCUSED;
    const bool secondFocused =
        ::SendMessageW(links, LM_GETITEM, 0, reinterpret_cast<LPARAM>(&second)) != FALSE &&
        (second.state & LIS_FOCUSED) != 0;
    return secondFocused ? 1 : 0;
}

struct TabOpening {
    OpeningChoice choice;
    bool declared = false;      // the suggestion chosen was named outright by a sign in the text
    std::int32_t runnerUp = -1; // the catalogue index of a close runner-up, or -1
};

TabOpening openingForCurrentTab() {
    const TabLanguage tab = currentTabLanguage();
    // Only a tab in Normal text is read: the detector's work is spared for every other tab.
    const TextSuggestion suggestion =
        isNormalText(tab) ? suggestionForCurrentTab() : TextSuggestion{};
    const OpeningChoice choice = chooseOpening(plugin.catalogue, tab, suggestion.name);
    if (choice.rule != OpeningRule::Suggestion) {
        return {choice, false, -1};
    }
    const std::int32_t runnerUp =
        suggestion.runnerUp.empty() ? -1 : findEntryByName(plugin.catalogue, suggestion.runnerUp);
    return {choice, suggestion.declared, runnerUp != choice.entry ? runnerUp : -1};
}

std::u16string_view entryName(std::int32_t entry) {
    return plugin.catalogue[static_cast<std::size_t>(entry)].name;
}

// Names the suggestion, and its close runner-up, when `opening` chose one; empty otherwise.
// Before the line exists (during the first selection) it is written once it is made.
void showSuggestionLine(const TabOpening& opening) {
    openDialog.namedRunnerUp = -1;
    if (openDialog.suggestionText == nullptr) {
        return;
    }
    const OpeningChoice& choice = opening.choice;
    const bool suggested = choice.rule == OpeningRule::Suggestion;
    const std::wstring both =
        suggested && opening.runnerUp != -1
            ? twoNameLine(entryName(choice.entry), entryName(opening.runnerUp), false)
            : std::wstring();
    RECT room{};
    ::GetClientRect(openDialog.suggestionText, &room);
    const bool twoNames =
        !both.empty() && singleLineTextWidth(openDialog.suggestionText, both) <= room.right;
    const std::wstring line = twoNames    ? both
                              : suggested ? suggestionLine(entryName(choice.entry))
                                          : std::wstring();
    ::SetWindowTextW(openDialog.suggestionText, line.c_str());
    openDialog.namedRunnerUp = twoNames ? opening.runnerUp : -1;
    const bool linksShown = twoNames && openDialog.suggestionLinks != nullptr;
    if (openDialog.suggestionLinks != nullptr) {
        const std::wstring links =
            linksShown ? twoNameLine(entryName(choice.entry), entryName(opening.runnerUp), true)
                       : std::wstring();
        ::SetWindowTextW(openDialog.suggestionLinks, links.c_str());
        ::ShowWindow(openDialog.suggestionLinks, linksShown ? SW_SHOWNA : SW_HIDE);
    }
    ::ShowWindow(openDialog.suggestionText, linksShown ? SW_HIDE : SW_SHOWNA);
}

// Selects what `opening` names and says so when it is the text's suggestion.
void showChoice(const TabOpening& opening, SelectionView& view) {
    const OpeningChoice& choice = opening.choice;
    openDialog.shown = choice;
    openDialog.shownDeclared = opening.declared;
    openDialog.shownRunnerUp = opening.runnerUp;
    if (choice.rule == OpeningRule::FirstRow) {
        selectInitial(plugin.catalogue, selection, view);
    } else {
        selectNamedLanguage(plugin.catalogue, plugin.displayOrder, selection,
                            plugin.catalogue[static_cast<std::size_t>(choice.entry)].name, view);
    }
    showSuggestionLine(opening);
}

// Only a language that a sign names outright, over Normal text, in text typed or pasted into a
// tab never saved that the watcher offered, and never after the user has acted in the dialog.
// A file from disk keeps what the editor and the user gave it.
bool suggestionAppliesItself() {
    return plugin.settings.applySuggestionToNewTabs && openDialog.offeredOnNewTab &&
           openDialog.textChangedSinceOffer && openDialog.followingText &&
           openDialog.shown.rule == OpeningRule::Suggestion && openDialog.shownDeclared &&
           hostCurrentTabIsUntitled();
}

void showFavoritesChanged();
LRESULT CALLBACK pickKeysFilter(int code, WPARAM wParam, LPARAM lParam);

INT_PTR initialise(HWND dialog) {
    beginDialog(record, dialog, showFavoritesChanged);
    openDialog = SelectionDialog{};
    openDialog.offeredOnNewTab = requestedOpening == DialogOpening::NewTab;
    // The host's loop passes keyboard input to IsDialogMessage only for announced dialogs;
    // without it Tab, Enter and Escape would do nothing here.
    hostAddModelessDialog(dialog);

    // Asked at every opening: the host's languages change between releases and while it runs.
    refreshCatalogueFromHost();
    const UiTexts& texts = uiTexts();
    ::SetWindowTextW(dialog, texts.selectLanguage);
    makeFavoriteFont();
    openDialog.favoriteFont = sharedFavoriteFont();
    widenToFit(dialog,
               {{texts.selectionPrompt, TextRoom::Label, PROMPT_ROOM},
                {texts.favorite, TextRoom::CheckBox, 70},
                {suggestionLine(LONGEST_SUGGESTED_NAME).c_str(), TextRoom::Label, SUGGESTION_ROOM},
                {twoNameLine(LONGEST_NEAR_MISS_FIRST, LONGEST_NEAR_MISS_SECOND, false).c_str(),
                 TextRoom::Label, SUGGESTION_ROOM},
                {texts.ok, TextRoom::PushButton, 80},
                {texts.cancel, TextRoom::PushButton, 80}});

    addChildControl(dialog, 0, L"STATIC", texts.selectionPrompt, WS_CHILD | WS_VISIBLE, 20, 20, 400,
                    25, IDC_LANG_LABEL);
    openDialog.languageCombo =
        addChildControl(dialog, WS_EX_CLIENTEDGE, L"COMBOBOX", L"",
                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                            CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                        20, 50, 230, 200, IDC_LANG_COMBO);
    ::SendMessageW(openDialog.languageCombo, CB_SETMINVISIBLE, VISIBLE_ROWS, 0);

    selection.list = buildRows(plugin.catalogue, plugin.displayOrder);
    addRows(openDialog.languageCombo, selection.list);
    attachTypeToFind(openDialog.languageCombo, selection.list);
    DialogView view;
    const TabOpening opening = openingForCurrentTab();
    showChoice(opening, view);

    openDialog.favoriteCheck = addChildControl(dialog, 0, L"BUTTON", texts.favorite,
                                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                                               280, 40, 70, 50, IDC_FAVORITE_CHECK);
    ::SendMessageW(openDialog.favoriteCheck, BM_SETCHECK,
                   view.favoriteShown ? BST_CHECKED : BST_UNCHECKED, 0);
    openDialog.suggestionText =
        addChildControl(dialog, 0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 20, SUGGESTION_LINE_Y,
                        SUGGESTION_ROOM, SUGGESTION_LINE_HEIGHT, IDC_SUGGESTION_TEXT);
    // Without the link control the line stays plain text; Alt+1 and Alt+2 still pick.
    // LWS_USECUSTOMTEXT: the link control asks us for each piece's colours (NM_CUSTOMTEXT).
    if (linkControlAvailable()) {
        openDialog.suggestionLinks = addChildControl(
            dialog, 0, WC_LINK, L"", WS_CHILD | WS_TABSTOP | LWS_NOPREFIX | LWS_USECUSTOMTEXT, 20,
            SUGGESTION_LINE_Y, SUGGESTION_ROOM, SUGGESTION_LINE_HEIGHT, IDC_SUGGESTION_LINKS);
    }
    showSuggestionLine(opening);
    addChildControl(dialog, 0, L"BUTTON", texts.ok, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 80,
                    BUTTONS_Y, 80, 32, IDOK);
    addChildControl(dialog, 0, L"BUTTON", texts.cancel, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 220,
                    BUTTONS_Y, 80, 32, IDCANCEL);
    centreDialog(dialog);
    joinHostDarkMode(dialog);
    if (openDialog.suggestionLinks != nullptr) {
        answerLinkColoursBeforeHost(dialog);
    }
    openDialog.pickKeys.reset(
        ::SetWindowsHookExW(WH_MSGFILTER, pickKeysFilter, nullptr, ::GetCurrentThreadId()));

    // The list takes the keys at once: arrows and typed letters move the selection.
    ::SetFocus(openDialog.languageCombo);
    return FALSE; // the focus is set
}

// Called once the window and its controls are gone, however the dialog ended.
void forget(HWND dialog) {
    if (dialog != record.window) {
        return;
    }
    hostRemoveModelessDialog(dialog);
    openDialog = SelectionDialog{};
    endDialog(record, dialog);
}

INT_PTR measureItem(MEASUREITEMSTRUCT& item) {
    if (item.CtlID != IDC_LANG_COMBO) {
        return FALSE;
    }
    item.itemHeight = static_cast<UINT>(scaleForDpi(ROW_HEIGHT));
    return TRUE;
}

// The row's text, read at its own length so that no row can overrun the buffer.
std::wstring rowTextOf(HWND combo, UINT row) {
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, row, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        ::SendMessageW(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 && copied <= length ? static_cast<std::size_t>(copied) : 0);
    return text;
}

void drawSeparator(const DRAWITEMSTRUCT& item) {
    // Made before its selection, so it is deleted only after the previous pen is back.
    const UniquePen pen(::CreatePen(PS_SOLID, 1, listColours().separator));
    const SelectedObject selected(item.hDC, pen.get());
    const RECT& r = item.rcItem;
    const int y = r.top + (r.bottom - r.top) / 2;
    const int inset = scaleForDpi(SEPARATOR_INSET);
    ::MoveToEx(item.hDC, r.left + inset, y, nullptr);
    ::LineTo(item.hDC, r.right - inset, y);
}

// Where a row's line starts: at the left, or for a right-to-left language at the right, read
// from the right, so that the star that leads a favourite's name stands rightmost. A mirrored DC
// (the list of a mirrored dialog) already counts from the right: its left is the screen's right.
UINT rowTextAlignment(HDC dc) {
    if (!uiTexts().rightToLeft) {
        return DT_LEFT;
    }
    const bool mirrored = (::GetLayout(dc) & LAYOUT_RTL) != 0;
    return DT_RTLREADING | (mirrored ? DT_LEFT : DT_RIGHT);
}

void drawLanguageRow(const DRAWITEMSTRUCT& item, const std::wstring& text, LRESULT data) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const ListColours colours = listColours();
    ::SetTextColor(item.hDC, selected ? colours.selectedText : colours.rowText);
    {
        const UniqueBrush background(
            ::CreateSolidBrush(selected ? colours.selectedBackground : colours.rowBackground));
        ::FillRect(item.hDC, &item.rcItem, background.get());
    }
    const HFONT favorite = openDialog.favoriteFont ? openDialog.favoriteFont->get() : nullptr;
    const HFONT font = favorite != nullptr && rowIsFavorite(plugin.catalogue, data)
                           ? favorite
                           : (record.dialogFont ? record.dialogFont->get() : nullptr);
    {
        const SelectedObject selectedFont(item.hDC, font);
        ::SetBkMode(item.hDC, TRANSPARENT);
        RECT textRect = item.rcItem;
        const UINT alignment = rowTextAlignment(item.hDC);
        if ((alignment & DT_RIGHT) != 0) {
            textRect.right -= scaleForDpi(TEXT_INSET);
        } else {
            textRect.left += scaleForDpi(TEXT_INSET);
        }
        // Marked for the drawing only: the list's own strings stay the names, as read back.
        const std::wstring drawn = uiTexts().rightToLeft ? rowInRightToLeftLine(text) : text;
        ::DrawTextW(item.hDC, drawn.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | alignment);
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        ::DrawFocusRect(item.hDC, &item.rcItem);
    }
}

INT_PTR drawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != IDC_LANG_COMBO || item.itemID == static_cast<UINT>(-1)) {
        return FALSE;
    }
    const std::wstring text = rowTextOf(item.hwndItem, item.itemID);
    const LRESULT data = ::SendMessageW(item.hwndItem, CB_GETITEMDATA, item.itemID, 0);
    if (data == SEPARATOR_ITEM_DATA) {
        drawSeparator(item);
    } else {
        drawLanguageRow(item, text, data);
    }
    return TRUE;
}

// Destroys the dialog, then opens the one asked for while it was closing.
void finishClosing(HWND dialog) {
    closeDialog(dialog);
    if (takeReopenRequest(record)) {
        showSelectionDialog(requestedOpening);
    }
}

void apply(HWND dialog) {
    // The host may answer the language request with notifications that ask for a dialog.
    beginClosing(record, dialog);
    if (const auto langId = selectedLangId(selection)) {
        const std::int32_t index = findEntryByLangId(plugin.catalogue, *langId);
        applyLanguageToCurrentBuffer(index != -1 ? plugin.catalogue[static_cast<std::size_t>(index)]
                                                 : LanguageEntry{u"", *langId});
    }
    // Also when nothing was applied: this is how favourites changed here reach the file.
    saveSettings();
    finishClosing(dialog);
}

void cancel(HWND dialog) {
    beginClosing(record, dialog);
    finishClosing(dialog);
}

// The opening rules again, for the tab's text as it is now. Returns whether the dialog still
// follows the text.
bool followText(HWND dialog) {
    if (dialog != record.window || record.closing || !openDialog.followingText) {
        return false;
    }
    const TabOpening opening = openingForCurrentTab();
    if (opening.choice != openDialog.shown || opening.declared != openDialog.shownDeclared ||
        opening.runnerUp != openDialog.shownRunnerUp) {
        DialogView view;
        showChoice(opening, view);
    }
    return true;
}

// The text has rested long enough to be what the user meant: a suggestion that may apply itself
// is applied as OK would.
void textSettled(HWND dialog) {
    if (followText(dialog) && suggestionAppliesItself()) {
        apply(dialog);
    }
}

// The user's own choice is kept from now on, whatever the text does.
void stopFollowingText(HWND dialog) {
    openDialog.followingText = false;
    ::KillTimer(dialog, FOLLOW_TEXT_TIMER);
    ::KillTimer(dialog, SETTLED_TEXT_TIMER);
}

// The user picked the suggestion's first name (0) or its runner-up (1) from its line: selected as
// a pick in the list is, the text no longer followed. False when the line names no such one.
bool pickSuggested(HWND dialog, int which) {
    if (dialog != record.window || record.closing ||
        openDialog.shown.rule != OpeningRule::Suggestion) {
        return false;
    }
    const std::int32_t entry = which == 0 ? openDialog.shown.entry : openDialog.namedRunnerUp;
    if (which < 0 || which > 1 || entry == -1) {
        return false;
    }
    stopFollowingText(dialog);
    DialogView view;
    selectNamedLanguage(plugin.catalogue, plugin.displayOrder, selection, entryName(entry), view);
    return true;
}

// The host's loop and the settings dialog's both hand the dialog's keys to IsDialogMessage,
// which offers each to this filter first: Alt+digit never reaches a control as a mnemonic, and
// taken here it is neither beeped at nor handed to the host's menu.
LRESULT CALLBACK pickKeysFilter(int code, WPARAM wParam, LPARAM lParam) {
    return withoutExceptions(LRESULT{0}, [&]() -> LRESULT {
        if (code == MSGF_DIALOGBOX && lParam != 0 && record.window != nullptr) {
            const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
            const bool inDialog =
                msg.hwnd == record.window || ::IsChild(record.window, msg.hwnd) != FALSE;
            const int which = msg.wParam == '1' ? 0 : msg.wParam == '2' ? 1 : -1;
            if (msg.message == WM_SYSKEYDOWN && inDialog && which != -1 &&
                pickSuggested(record.window, which)) {
                return 1;
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    });
}

// The link control's notifications: a name clicked or entered picks it; in the host's dark mode
// each piece of the line takes its colours.
INT_PTR notify(HWND dialog, const NMHDR& header) {
    if (header.idFrom != IDC_SUGGESTION_LINKS) {
        return FALSE;
    }
    switch (header.code) {
    case NM_CLICK:
    case NM_RETURN:
        // The list takes the keys again, so that Enter applies the name picked.
        if (pickSuggested(dialog, focusedLink(header.hwndFrom))) {
            ::SetFocus(openDialog.languageCombo);
        }
        return TRUE;
    case NM_CUSTOMTEXT:
        colourLinkPiece(reinterpret_cast<const NMCUSTOMTEXT&>(header));
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR command(HWND dialog, WORD id, WORD code) {
    DialogView view;
    switch (id) {
    case IDC_LANG_COMBO:
        if (code != CBN_SELCHANGE) {
            return FALSE;
        }
        stopFollowingText(dialog);
        applySelectionChange(
            plugin.catalogue, selection,
            static_cast<std::int32_t>(::SendMessageW(openDialog.languageCombo, CB_GETCURSEL, 0, 0)),
            view,
            listIsHandlingKey(openDialog.languageCombo) ? SelectionMove::Step
                                                        : SelectionMove::Pointer);
        return TRUE;
    case IDC_FAVORITE_CHECK:
        if (code != BN_CLICKED) {
            return FALSE;
        }
        stopFollowingText(dialog);
        // Neither paused nor repainted here: the few rows changed cost less under Wine than
        // pausing and resuming the list's redraw, and selecting the language again repaints
        // the field that shows it.
        applyFavoriteToggle(plugin.catalogue, plugin.displayOrder, plugin.settings.maxFavorites,
                            selection, view);
        return TRUE;
    case IDOK:
        apply(dialog);
        return TRUE;
    case IDCANCEL:
        cancel(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return initialise(dialog);
    case WM_MEASUREITEM:
        return measureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
        return drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND:
        return command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
        return notify(dialog, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_TIMER:
        if (wParam == FOLLOW_TEXT_TIMER) {
            ::KillTimer(dialog, FOLLOW_TEXT_TIMER);
            followText(dialog);
            return TRUE;
        }
        if (wParam == SETTLED_TEXT_TIMER) {
            ::KillTimer(dialog, SETTLED_TEXT_TIMER);
            textSettled(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        cancel(dialog);
        return TRUE;
    case WM_DESTROY:
        // Also when destroyed from outside, as with the host window.
        beginClosing(record, dialog);
        if (dialog == record.window && openDialog.suggestionLinks != nullptr) {
            takeFontBack(openDialog.suggestionLinks);
        }
        return FALSE;
    case WM_NCDESTROY:
        forget(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK selectionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return withoutExceptions(INT_PTR{FALSE},
                             [&] { return handleMessage(dialog, message, wParam, lParam); });
}

// The favourites changed elsewhere (the settings dialog): shown as after a toggle, the same
// language selected and its Favorite box right.
void showFavoritesChanged() {
    if (record.window == nullptr || record.closing) {
        return;
    }
    // Favourites read from a file meanwhile are matched against the host's languages, as at
    // opening, so that none shows without its row.
    refreshCatalogueFromHost();
    DialogView view;
    applyFavoritesChanged(plugin.catalogue, plugin.displayOrder, selection, view);
}

} // namespace

void selectionDialogTextChanged() {
    if (record.window == nullptr || record.closing || !openDialog.followingText) {
        return;
    }
    // Set again at each change, so that it runs out only once the text rests.
    ::SetTimer(record.window, FOLLOW_TEXT_TIMER, FOLLOW_TEXT_DELAY_MS, nullptr);
    if (plugin.settings.applySuggestionToNewTabs && openDialog.offeredOnNewTab) {
        openDialog.textChangedSinceOffer = true;
        ::SetTimer(record.window, SETTLED_TEXT_TIMER, SETTLED_TEXT_DELAY_MS, nullptr);
    }
}

void selectionDialogTabActivated() {
    if (record.window == nullptr || record.closing) {
        return;
    }
    ::KillTimer(record.window, FOLLOW_TEXT_TIMER);
    ::KillTimer(record.window, SETTLED_TEXT_TIMER);
    // A fresh start for the new tab: the pick made for the previous one does not hold here, and
    // only the watcher's offer of it lets a suggestion apply itself.
    openDialog.followingText = true;
    openDialog.offeredOnNewTab = false;
    openDialog.textChangedSinceOffer = false;
    DialogView view;
    showChoice(openingForCurrentTab(), view);
}

void showSelectionDialog(DialogOpening opening) {
    switch (requestOpening(record)) {
    case OpeningRequest::AfterClosing:
        requestedOpening = opening;
        return;
    case OpeningRequest::BroughtToFront:
        if (opening == DialogOpening::NewTab) {
            openDialog.offeredOnNewTab = true;
            openDialog.textChangedSinceOffer = false;
        }
        return;
    case OpeningRequest::MakeNew:
        break;
    }
    requestedOpening = opening;
    reloadSettingsIfUnread();
    createDialogWindow(uiTexts().selectLanguage, DIALOG_STYLE, DIALOG_WIDTH, DIALOG_HEIGHT,
                       selectionDialogProc);
}

} // namespace glyphora
