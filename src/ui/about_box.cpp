// @file The About box: a dialog of our own that, unlike the system's task dialog, takes the
// editor's dark mode and mirrors for right-to-left languages. The plain text above and below the
// two link lines, and each link line's label, are in statics, which take the dark colours and
// wrap at words; Wine's link control does neither, so it holds only the links themselves.
#include "ui/about_box.h"
#include "ui/test_seams.h"

#include "core/about_text.h"
#include "core/translations.h"
#include "host/plugin_state.h"
#include "ui/dark_mode.h"
#include "ui/dialog_record.h"
#include "ui/dialog_shell.h"
#include "ui/link_control.h"
#include "ui/modal_owner.h"
#include "win/exception_barrier.h"
#include "win/win32_handle.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace glyphora {
namespace {

constexpr DWORD ABOUT_STYLE = WS_POPUPWINDOW | WS_DLGFRAME | DS_MODALFRAME;
// At 96 DPI. The height is a start: the box is fitted to its wrapped content.
constexpr int ABOUT_WIDTH = 360;
constexpr int ABOUT_HEIGHT = 400;
constexpr int MARGIN = 12;
constexpr int HEADING_HEIGHT = 24;
constexpr int GAP = 8;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 26;

ShellExecuteFunction shellExecute = ::ShellExecuteW;

struct LinkLineIds {
    int label;
    int link;
};

constexpr std::array<LinkLineIds, 2> LINK_LINE_IDS{{
    {IDC_ABOUT_WEBSITE_LABEL, IDC_ABOUT_WEBSITE_LINK},
    {IDC_ABOUT_CONTACT_LABEL, IDC_ABOUT_CONTACT_LINK},
}};

struct LinkLine {
    HWND label = nullptr;
    HWND link = nullptr;
};

// The one open box.
struct AboutBox {
    HWND heading = nullptr;
    HWND textAbove = nullptr;
    std::array<LinkLine, 2> linkLines;
    HWND textBelow = nullptr;
    SharedFont headingFont;
    // The background in the host's dark mode, made for the colour it was made for; none in
    // light mode, where the system paints.
    UniqueBrush darkBackground;
    COLORREF darkBackgroundColour = 0;
};

DialogRecord record;
AboutBox openBox;
ModalOwner boxOwner;

void placeControl(HWND control, int x, int y, int width, int height) {
    ::SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int controlBottom(HWND control, HWND dialog) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect.bottom;
}

// A static's text wrapped at words at `width` in its font: its height.
int wrappedTextHeight(HWND text, int width) {
    const WindowDc dc(text);
    const SelectedObject font(dc.get(),
                              reinterpret_cast<HFONT>(::SendMessageW(text, WM_GETFONT, 0, 0)));
    const int length = ::GetWindowTextLengthW(text);
    std::wstring content(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(text, content.data(), length + 1);
    RECT rect{0, 0, width, 0};
    ::DrawTextW(dc.get(), content.c_str(), length, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return rect.bottom;
}

// The link control's text wrapped at `width`: its height as the control lays it out.
int contentHeight(HWND link, int width) {
    SIZE ideal{};
    const LRESULT height = ::SendMessageW(link, LM_GETIDEALHEIGHT, static_cast<WPARAM>(width),
                                          reinterpret_cast<LPARAM>(&ideal));
    return static_cast<int>(std::max<LRESULT>(height, ideal.cy));
}

// The dialog font's line height, the gap of a blank line.
int lineHeight(HWND dialog) {
    const WindowDc dc(dialog);
    const SelectedObject font(dc.get(), dialogFont());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// The labels in a column as wide as the widest, so that the links beside them line up.
int labelColumnWidth() {
    const std::array<LinkLineText, 2> texts = linkLineTexts(uiTexts());
    int column = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        column = std::max(column, singleLineTextWidth(openBox.linkLines[i].label, texts[i].label));
    }
    return column;
}

// The width of a link line: the label column and the widest link, each on one line.
int linkLinesWidth() {
    const std::array<LinkLineText, 2> texts = linkLineTexts(uiTexts());
    int links = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        links = std::max(links, singleLineTextWidth(openBox.linkLines[i].link, texts[i].shown));
    }
    return labelColumnWidth() + links;
}

// Widens the box where a label and its link do not fit side by side in its width: the labels
// of some translations are long, and a link broken over two lines would read as two.
void widenForLinkLines(HWND dialog) {
    RECT client{};
    ::GetClientRect(dialog, &client);
    const int shortBy = linkLinesWidth() - (client.right - 2 * scaleForDpi(MARGIN));
    if (shortBy <= 0) {
        return;
    }
    RECT window{};
    ::GetWindowRect(dialog, &window);
    ::SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + shortBy,
                   window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each label with its link beside it, one line under the other from `top`; the mirrored layout
// of a right-to-left language puts the labels on the right. Returns the bottom of the last.
int placeLinkLines(HWND dialog, int left, int top, int width) {
    const int column = labelColumnWidth();
    const int linkWidth = width - column;
    for (const LinkLine& line : openBox.linkLines) {
        placeControl(line.link, left + column, top, linkWidth, scaleForDpi(ABOUT_HEIGHT));
        const int linkHeight = contentHeight(line.link, linkWidth);
        placeControl(line.link, left + column, top, linkWidth, linkHeight);
        placeControl(line.label, left, top, column,
                     std::max(linkHeight, wrappedTextHeight(line.label, column)));
        top = std::max(controlBottom(line.link, dialog), controlBottom(line.label, dialog));
    }
    return top;
}

// Lays the controls out from the top in the client width, then fits the box's height to them.
void layOut(HWND dialog, HWND okButton) {
    widenForLinkLines(dialog);
    RECT client{};
    ::GetClientRect(dialog, &client);
    const int margin = scaleForDpi(MARGIN);
    const int width = client.right - 2 * margin;
    // The blank line between the pieces.
    const int gap = wrappedTextHeight(openBox.textAbove, width) > 0 ? lineHeight(dialog) : 0;
    placeControl(openBox.heading, margin, margin, width, scaleForDpi(HEADING_HEIGHT));
    int top = controlBottom(openBox.heading, dialog) + scaleForDpi(GAP);
    placeControl(openBox.textAbove, margin, top, width,
                 wrappedTextHeight(openBox.textAbove, width));
    top = controlBottom(openBox.textAbove, dialog) + gap;
    top = placeLinkLines(dialog, margin, top, width) + gap;
    placeControl(openBox.textBelow, margin, top, width,
                 wrappedTextHeight(openBox.textBelow, width));
    const int buttonTop = controlBottom(openBox.textBelow, dialog) + scaleForDpi(GAP);
    placeControl(okButton, client.right - margin - scaleForDpi(BUTTON_WIDTH), buttonTop,
                 scaleForDpi(BUTTON_WIDTH), scaleForDpi(BUTTON_HEIGHT));

    RECT window{};
    ::GetWindowRect(dialog, &window);
    const int clientHeight = controlBottom(okButton, dialog) + margin;
    ::SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left,
                   window.bottom - window.top - client.bottom + clientHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR initialise(HWND dialog) {
    beginDialog(record, dialog);
    openBox = AboutBox{};
    const UiTexts& texts = uiTexts();
    makeFavoriteFont();
    // The bold, larger face of favourite rows: the heading stands out as the task dialog's did.
    openBox.headingFont = sharedFavoriteFont();

    openBox.heading = addChildControl(dialog, 0, L"STATIC", texts.aboutInstruction,
                                      WS_CHILD | WS_VISIBLE | SS_NOPREFIX, MARGIN, MARGIN, 0, 0,
                                      IDC_ABOUT_HEADING);
    if (openBox.headingFont) {
        ::SendMessageW(openBox.heading, WM_SETFONT,
                       reinterpret_cast<WPARAM>(openBox.headingFont->get()), FALSE);
    }
    const ContentPieces content = splitAtLinkLines(aboutContentText());
    openBox.textAbove = addChildControl(dialog, 0, L"STATIC", content.above.c_str(),
                                        WS_CHILD | WS_VISIBLE | SS_NOPREFIX, MARGIN, MARGIN, 0, 0,
                                        IDC_ABOUT_TEXT_ABOVE);
    openBox.textBelow = addChildControl(dialog, 0, L"STATIC", content.below.c_str(),
                                        WS_CHILD | WS_VISIBLE | SS_NOPREFIX, MARGIN, MARGIN, 0, 0,
                                        IDC_ABOUT_TEXT_BELOW);
    const std::array<LinkLineText, 2> linkTexts = linkLineTexts(texts);
    for (std::size_t i = 0; i < linkTexts.size(); ++i) {
        const std::wstring label(linkTexts[i].label);
        openBox.linkLines[i].label = addChildControl(dialog, 0, L"STATIC", label.c_str(),
                                                     WS_CHILD | WS_VISIBLE | SS_NOPREFIX, MARGIN,
                                                     MARGIN, 0, 0, LINK_LINE_IDS[i].label);
    }
    // Made after the statics and before OK: Tab goes from OK to the first link, then the second.
    // LWS_USECUSTOMTEXT: the link control asks us for each piece's colours (NM_CUSTOMTEXT).
    for (std::size_t i = 0; i < linkTexts.size(); ++i) {
        openBox.linkLines[i].link =
            addChildControl(dialog, 0, WC_LINK, linkTexts[i].link.c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LWS_NOPREFIX | LWS_USECUSTOMTEXT,
                            MARGIN, MARGIN, 0, 0, LINK_LINE_IDS[i].link);
    }
    const HWND okButton =
        addChildControl(dialog, 0, L"BUTTON", texts.ok,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0, IDOK);
    layOut(dialog, okButton);
    centreDialog(dialog);
    joinHostDarkMode(dialog);

    ::SetFocus(okButton);
    return FALSE; // the focus is set
}

void close(HWND dialog) {
    releaseModalOwner(boxOwner);
    closeDialog(dialog);
}

bool isLinkId(UINT_PTR id) {
    return std::any_of(LINK_LINE_IDS.begin(), LINK_LINE_IDS.end(), [id](const LinkLineIds& ids) {
        return static_cast<UINT_PTR>(ids.link) == id;
    });
}

// In the host's dark mode, the colours of the box, a static and a link control's background;
// the host's theming may answer before us, and then this is not asked. Wine's statics fill with
// the brush in another DC than the one asked with: they get the box's.
INT_PTR darkColours(HDC dc, HWND control) {
    if (!plugin.darkColours) {
        return FALSE;
    }
    if (isLinkControl(control)) {
        return answerLinkControlColours(dc);
    }
    const COLORREF background = plugin.darkColours->background;
    ::SetTextColor(dc, plugin.darkColours->text);
    ::SetBkColor(dc, background);
    // Remade after a switch to other colours, so that every paint has the host's current ones.
    if (!openBox.darkBackground || openBox.darkBackgroundColour != background) {
        openBox.darkBackground.reset(::CreateSolidBrush(background));
        openBox.darkBackgroundColour = background;
    }
    return reinterpret_cast<INT_PTR>(openBox.darkBackground.get());
}

INT_PTR notify(const NMHDR& header) {
    if (!isLinkId(header.idFrom)) {
        return FALSE;
    }
    switch (header.code) {
    case NM_CLICK:
    case NM_RETURN:
        openAboutLink(reinterpret_cast<const NMLINK&>(header).item.szUrl);
        return TRUE;
    case NM_CUSTOMTEXT:
        colourLinkPiece(reinterpret_cast<const NMCUSTOMTEXT&>(header));
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const INT_PTR focusSet = initialise(dialog);
        answerLinkColoursBeforeHost(dialog);
        return focusSet;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            close(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        close(dialog);
        return TRUE;
    case WM_NOTIFY:
        return notify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return darkColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
        for (const LinkLine& line : openBox.linkLines) {
            takeFontBack(line.link);
        }
        return FALSE;
    case WM_NCDESTROY:
        if (dialog == record.window) {
            openBox = AboutBox{};
        }
        endDialog(record, dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK aboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return withoutExceptions(INT_PTR{FALSE},
                             [&] { return handleMessage(dialog, message, wParam, lParam); });
}

} // namespace

void setShellExecute(ShellExecuteFunction function) {
    shellExecute = function != nullptr ? function : ::ShellExecuteW;
}

std::wstring aboutContentText() {
    return aboutContentText(uiTexts());
}

void openAboutLink(std::wstring_view href) {
    const std::wstring target = aboutLinkTarget(href);
    if (!target.empty()) {
        shellExecute(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

void showAboutBox() {
    if (requestOpening(record) != OpeningRequest::MakeNew) {
        return;
    }
    if (!linkControlAvailable()) {
        return;
    }
    runModalDialog(createDialogWindow(uiTexts().aboutTitle, ABOUT_STYLE, ABOUT_WIDTH, ABOUT_HEIGHT,
                                      aboutBoxProc),
                   boxOwner);
}

} // namespace glyphora
