// @file Answers to the module's host messages, modeless-dialog routing and the message pump.
#include "stand_in_host/host_side.h"
#include "core/catalogue.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace glyphora::standin {

// Capacity counts wide characters, not bytes. Shorter text ends with a zero, while text of that
// length or longer is cut to fit and gets no terminator: with a capacity of 4, "abc" is terminated
// and "abcd" fills the buffer.
void writeHostText(std::wstring_view text, WPARAM capacity, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (out == nullptr || capacity == 0) {
        return;
    }
    const std::size_t copied = std::min<std::size_t>(text.size(), capacity);
    std::wmemcpy(out, text.data(), copied);
    if (copied < capacity) {
        out[copied] = L'\0';
    }
}

// Unlike writeHostText this copies all or nothing, and the text must be shorter than the capacity
// to leave room for its terminator: "german.xml" has 10 characters and needs 11. The result is the
// length without the terminator; 0 means that nothing was written.
LRESULT writeHostAnsiText(std::string_view text, WPARAM capacity, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || text.empty() || text.size() >= capacity) {
        return 0;
    }
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return static_cast<LRESULT>(text.size());
}

namespace {

// A lambda cannot be CALLBACK (stdcall on x86), so the enumeration's callback is a function.
BOOL CALLBACK countWindow(HWND, LPARAM count) {
    // The LPARAM carries the address of the caller's counter, and TRUE keeps the enumeration
    // going.
    ++*reinterpret_cast<std::size_t*>(count);
    return TRUE;
}

// An empty result means "not answered", which differs from an answer of FALSE. A host without a
// dark-mode record answers none of these messages.
std::optional<LRESULT> answerDarkModeMessage(HostDarkMode* dark, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (dark == nullptr) {
        return std::nullopt;
    }
    switch (message) {
    case NPPM_ISDARKMODEENABLED:
        return dark->enabled ? TRUE : FALSE;
    case NPPM_GETDARKMODECOLORS:
        // The editor fills the record whether or not dark mode is on, and only at its own size.
        if (wParam != HOST_DARK_MODE_COLOURS_SIZE || lParam == 0) {
            return FALSE;
        }
        *reinterpret_cast<HostDarkModeColours*>(lParam) = dark->colours;
        return TRUE;
    case NPPM_DARKMODESUBCLASSANDTHEME: {
        const HWND dialog = reinterpret_cast<HWND>(lParam);
        // EnumChildWindows also visits children of children, so nested controls are counted too.
        std::size_t controls = 0;
        ::EnumChildWindows(dialog, countWindow, reinterpret_cast<LPARAM>(&controls));
        // Recorded before the callback runs, so themeDialog already finds its own request in the
        // list, with the controls counted before it touched the dialog.
        dark->themeRequests.push_back({dialog, wParam, controls});
        if (dark->themeDialog) {
            dark->themeDialog(dialog);
        }
        return TRUE;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Turns a message's raw parameters into calls on the host. An empty optional says the message was
// not answered, so a caller can tell that from an answer of 0. Messages without a case here get a
// last chance in answerDarkModeMessage.
std::optional<LRESULT> answerModuleMessage(HostSide& host, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
    case NPPM_GETPLUGINSCONFIGDIR:
        writeHostText(host.pluginsConfigDir(), wParam, lParam);
        return TRUE;
    case NPPM_GETFULLCURRENTPATH:
        writeHostText(host.currentFullPath(), wParam, lParam);
        return TRUE;
    case NPPM_GETEXTPART:
        writeHostText(host.currentFileExtension(), wParam, lParam);
        return TRUE;
    case NPPM_GETCURRENTBUFFERID:
        return static_cast<LRESULT>(host.currentBufferId());
    case NPPM_GETCURRENTSCINTILLA:
        if (lParam != 0) {
            *reinterpret_cast<int*>(lParam) = host.currentView();
        }
        return TRUE;
    case NPPM_GETCURRENTLANGTYPE: {
        // Asked before lParam is touched, so a host without a language type leaves the module's
        // variable as it was.
        const std::optional<std::int32_t> langType = host.currentLangType();
        if (!langType) {
            return std::nullopt;
        }
        if (lParam != 0) {
            *reinterpret_cast<int*>(lParam) = *langType;
        }
        return TRUE;
    }
    case NPPM_SETCURRENTLANGTYPE:
        host.setBufferLanguage(static_cast<BufferId>(wParam), lParam);
        return TRUE;
    case NPPM_GETNATIVELANGFILENAME:
        return writeHostAnsiText(host.uiLanguageFileName(), wParam, lParam);
    case NPPM_GETMENUHANDLE:
        if (wParam == PLUGINS_MENU) {
            return reinterpret_cast<LRESULT>(host.pluginsMenu());
        }
        // A silent editor gives no main menu to find user-defined languages in.
        return wParam == MAIN_MENU && host.editorRelease() != EditorRelease::Silent
                   ? reinterpret_cast<LRESULT>(host.mainMenu())
                   : 0;
    case NPPM_GETLANGUAGENAME: {
        if (host.editorRelease() == EditorRelease::Silent) {
            return std::nullopt;
        }
        const std::wstring name = editorLanguageName(
            host.editorRelease(), static_cast<std::int32_t>(wParam), host.currentUserLanguage());
        // As the editor does: the whole name, with no bound but the module's word.
        if (lParam != 0) {
            // The copy includes the terminator but the returned length does not. A module can
            // therefore send lParam 0 first, allocate the length plus one, and ask again.
            std::wmemcpy(reinterpret_cast<wchar_t*>(lParam), name.c_str(), name.size() + 1);
        }
        return static_cast<LRESULT>(name.size());
    }
    case NPPM_GETNBUSERLANG:
        if (host.editorRelease() == EditorRelease::Silent) {
            return std::nullopt;
        }
        // The module gets the base command here and the number of languages as the result; the
        // first language's own command is the base plus one.
        if (lParam != 0) {
            *reinterpret_cast<int*>(lParam) = USER_LANGUAGE_BASE_COMMAND;
        }
        return host.userLanguageCount();
    case NPPM_MENUCOMMAND:
        if (host.editorRelease() == EditorRelease::Silent) {
            return std::nullopt;
        }
        host.runMenuCommand(lParam);
        return TRUE;
    case NPPM_SETSTATUSBAR:
        // As the editor: an empty text or an unknown part is refused.
        if (lParam == 0 || *reinterpret_cast<const wchar_t*>(lParam) == L'\0' || wParam > 5) {
            return FALSE;
        }
        // Parts 0 to 5 get this far, but the host still decides: its refusal becomes FALSE.
        return host.setStatusText(wParam, reinterpret_cast<const wchar_t*>(lParam)) ? TRUE : FALSE;
    case NPPM_MODELESSDIALOG: {
        const HWND dialog = reinterpret_cast<HWND>(lParam);
        ModelessDialogs& dialogs = host.registeredDialogs();
        // Adding does not look for duplicates, while removing erases every entry for the handle
        // and does nothing if there is none.
        if (wParam == MODELESS_DIALOG_ADD) {
            dialogs.push_back(dialog);
        } else if (wParam == MODELESS_DIALOG_REMOVE) {
            std::erase(dialogs, dialog);
        }
        return lParam;
    }
    default:
        return answerDarkModeMessage(host.darkMode(), message, wParam, lParam);
    }
}

// Can be called again with another list: an existing Language menu is emptied and refilled,
// otherwise one is appended. Once attached, the menu belongs to the bar and is destroyed with it.
HMENU putLanguageMenu(HMENU menuBar, const std::vector<std::wstring>& userLanguages) {
    HMENU language = nullptr;
    const int items = ::GetMenuItemCount(menuBar);
    for (int i = 0; i < items && language == nullptr; ++i) {
        wchar_t text[32] = {};
        ::GetMenuStringW(menuBar, static_cast<UINT>(i), text, 32, MF_BYPOSITION);
        // The menu text comes back with its ampersand, so the comparison must include it.
        if (std::wstring_view(text) == L"&Language") {
            language = ::GetSubMenu(menuBar, i);
        }
    }
    if (language == nullptr) {
        language = ::CreatePopupMenu();
        ::AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(language), L"&Language");
    }
    // Deleting moves the later items up, so position 0 is the next one to go until none is left.
    while (::GetMenuItemCount(language) > 0) {
        ::DeleteMenu(language, 0, MF_BYPOSITION);
    }
    // Commands follow list order from the base plus one: index 0 gets 46181, index 1 gets 46182.
    // userLanguageOfCommand relies on this range.
    for (std::size_t i = 0; i < userLanguages.size(); ++i) {
        ::AppendMenuW(language, MF_STRING,
                      static_cast<UINT_PTR>(USER_LANGUAGE_BASE_COMMAND + 1) + i,
                      userLanguages[i].c_str());
    }
    return language;
}

// The way back from putLanguageMenu: the menu itself holds the names, so the item's text is the
// answer. Empty when the command lies outside the user-language range or no item has it.
std::wstring userLanguageOfCommand(HMENU menuBar, LPARAM commandId) {
    if (commandId <= USER_LANGUAGE_BASE_COMMAND ||
        commandId > USER_LANGUAGE_BASE_COMMAND + MAX_USER_LANGUAGES) {
        return {};
    }
    const auto id = static_cast<UINT>(commandId);
    // With no buffer the call only reports the length, without the terminator.
    const int length = ::GetMenuStringW(menuBar, id, nullptr, 0, MF_BYCOMMAND);
    if (length <= 0) {
        return {};
    }
    // One character more for the terminator the call writes; the resize below drops it again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetMenuStringW(menuBar, id, text.data(), length + 1, MF_BYCOMMAND);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void registerPlainWindowClass(const wchar_t* className) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::RegisterClassExW(&wc); // fails harmlessly when it is registered already
}

// True means a dialog has taken the message and IsDialogMessageW has already processed it, so the
// caller must not translate or dispatch it again. The search stops at the first dialog that takes
// it.
bool routeToModelessDialog(const ModelessDialogs& dialogs, MSG& msg) {
    // A copy: the message may end a dialog, which then withdraws itself from the list.
    const ModelessDialogs snapshot = dialogs;
    return std::any_of(snapshot.begin(), snapshot.end(),
                       [&msg](HWND dialog) { return ::IsDialogMessageW(dialog, &msg) != FALSE; });
}

// Returns whether done() holds at the end. A dispatch that returns false ends the pump early, and
// done() is asked once more because that last message may have fulfilled it.
bool pumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs,
                       const std::function<bool(MSG&)>& dispatch) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    // A loaded machine may keep this thread from running for longer than the guard: what was
    // queued meanwhile still runs before the guard counts. Only a queue that never empties (a
    // message loop gone wrong) is cut off, a while after the guard.
    constexpr DWORD NEVER_EMPTY_MS = 10'000;
    // With a timeout of 5000 ms an empty queue ends the wait after 5 s and a busy one after 15 s;
    // with 30000 ms it is 30 s and 60 s.
    const ULONGLONG lastDeadline = deadline + std::max(timeoutMs, NEVER_EMPTY_MS);
    while (!done()) {
        MSG msg;
        const bool got = ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
        const ULONGLONG now = ::GetTickCount64();
        if (got && !dispatch(msg)) {
            return done();
        }
        // Past the first deadline, a message just fetched keeps the loop going; only an empty
        // queue or the last deadline ends it.
        if ((!got && now > deadline) || now > lastDeadline) {
            return done();
        }
        // Sleeps until input arrives, but at most 10 ms, so a condition that changes without a
        // message is still noticed and the loop does not spin.
        if (!got) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

} // namespace glyphora::standin
