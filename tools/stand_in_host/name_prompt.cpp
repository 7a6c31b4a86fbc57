// @file The "Open" prompt, from a dialog template built in memory.
#include "stand_in_host/name_prompt.h"

#include <vector>

namespace glyphora::standin {
namespace {

// Asks for a file name in a modal dialog and returns it, or nothing after a cancel or an empty
// entry. askForFileName lays out the dialog and its four controls as 16-bit words with a
// TemplateWriter, and promptProc handles its messages. The name travels through a pointer to a
// local string, kept in DWLP_USER from WM_INITDIALOG on; this works because the modal call returns
// only after the dialog has ended.
constexpr int IDC_NAME_EDIT = 100;
constexpr WORD BUTTON_ATOM = 0x0080;
constexpr WORD EDIT_ATOM = 0x0081;
constexpr WORD STATIC_ATOM = 0x0082;

// The words of a DLGTEMPLATE and its items, in the layout the dialog manager reads.
class TemplateWriter {
  public:
    void word(WORD value) { words_.push_back(value); }
    void dword(DWORD value) {
        word(LOWORD(value));
        word(HIWORD(value));
    }
    void text(const wchar_t* value) {
        for (; *value != L'\0'; ++value) {
            word(static_cast<WORD>(*value));
        }
        word(0);
    }
    void alignToDword() {
        if (words_.size() % 2 != 0) {
            word(0);
        }
    }
    void item(DWORD style, short x, short y, short width, short height, WORD id, WORD classAtom,
              const wchar_t* title) {
        // Each item must start on a DWORD boundary, and a title can leave an odd word count: the
        // "OK" item takes 15 words, so a filler word comes before "Cancel".
        alignToDword();
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        for (const short value : {x, y, width, height}) {
            word(static_cast<WORD>(value));
        }
        word(id);
        // 0xFFFF announces that the next word is a class atom and not the first character of a
        // class name.
        word(0xFFFF);
        word(classAtom);
        text(title);
        word(0); // no creation data
    }
    // Valid only until the next word is added, since the vector may then move its storage.
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    std::vector<WORD> words_;
};

INT_PTR CALLBACK promptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ::SetFocus(::GetDlgItem(dialog, IDC_NAME_EDIT));
        return FALSE; // the focus is set
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            auto* name = reinterpret_cast<std::wstring*>(::GetWindowLongPtrW(dialog, DWLP_USER));
            const HWND edit = ::GetDlgItem(dialog, IDC_NAME_EDIT);
            // Sized for the text and its NUL, then cut to the count GetWindowTextW copied, which
            // leaves no NUL inside the name.
            name->assign(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
            name->resize(static_cast<std::size_t>(
                ::GetWindowTextW(edit, name->data(), static_cast<int>(name->size()))));
            ::EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

std::optional<std::wstring> askForFileName(HWND owner) {
    TemplateWriter writer;
    writer.dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
    writer.dword(0);
    // Must equal the number of item calls below, because the dialog manager reads exactly this
    // many items.
    writer.word(4); // items
    for (const short value : {0, 0, 220, 62}) {
        writer.word(static_cast<WORD>(value));
    }
    writer.word(0); // no menu
    writer.word(0); // the predefined dialog class
    writer.text(L"Open");
    // The point size and the typeface must follow the title because DS_SETFONT is set.
    writer.word(9);
    writer.text(L"MS Shell Dlg");
    writer.item(0, 7, 7, 206, 9, 0xFFFF, STATIC_ATOM, L"File name:");
    writer.item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 18, 206, 14, IDC_NAME_EDIT, EDIT_ATOM,
                L"");
    writer.item(WS_TABSTOP | BS_DEFPUSHBUTTON, 109, 40, 50, 14, IDOK, BUTTON_ATOM, L"OK");
    writer.item(WS_TABSTOP | BS_PUSHBUTTON, 163, 40, 50, 14, IDCANCEL, BUTTON_ATOM, L"Cancel");

    std::wstring name;
    const INT_PTR result =
        ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), writer.get(), owner, promptProc,
                                  reinterpret_cast<LPARAM>(&name));
    if (result != IDOK || name.empty()) {
        return std::nullopt;
    }
    return name;
}

} // namespace glyphora::standin
