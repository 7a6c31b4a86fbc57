// @file The host's side of the plug-in protocol, shared by the stand-in host program and the tests.
#pragma once

#include "core/host_dark_mode.h"
#include "core/host_protocol.h"
#include "stand_in_host/editor_languages.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora::standin {

// Dialogs the module announced with NPPM_MODELESSDIALOG, in announcement order.
using ModelessDialogs = std::vector<HWND>;

// A NPPM_DARKMODESUBCLASSANDTHEME request, with the number of controls the dialog had then.
struct ThemeRequest {
    HWND dialog;
    WPARAM flags;
    std::size_t controls;
};

// The editor's dark mode as a stand-in plays it.
struct HostDarkMode {
    bool enabled = false;
    HostDarkModeColours colours{};
    std::vector<ThemeRequest> themeRequests;
    // Called with the dialog of each request, for a test to theme it as the editor does.
    std::function<void(HWND dialog)> themeDialog;
};

// What a host knows when the module asks; each stand-in answers from its own state.
class HostSide {
  public:
    virtual ~HostSide() = default;
    // Without a trailing backslash. A text longer than the module's buffer is cut unterminated.
    virtual std::wstring pluginsConfigDir() = 0;
    virtual BufferId currentBufferId() = 0;
    // With its dot, as the editor gives it (".txt"); empty when the name has none.
    virtual std::wstring currentFileExtension() = 0;
    // The full path of a file, or the name of a tab never saved ("new 1").
    virtual std::wstring currentFullPath() = 0;
    virtual void setBufferLanguage(BufferId buffer, LPARAM langType) = 0;
    virtual ModelessDialogs& registeredDialogs() = 0;
    // Null for a host older than the dark-mode messages: it answers them with 0.
    virtual HostDarkMode* darkMode() { return nullptr; }
    // The editor's UI language file ("german.xml"); empty for its built-in English.
    virtual std::string uiLanguageFileName() { return {}; }
    // The Plugins menu, answered to NPPM_GETMENUHANDLE; null for a host without one.
    virtual HMENU pluginsMenu() { return nullptr; }

    // The language answers: which release the host plays, the current tab's user-defined
    // language (empty when it has none), its main menu, and what a menu command does.
    virtual EditorRelease editorRelease() = 0;
    virtual std::wstring currentUserLanguage() = 0;
    virtual LRESULT userLanguageCount() = 0;
    virtual HMENU mainMenu() = 0;
    virtual void runMenuCommand(LPARAM commandId) = 0;

    // The current tab's language id (15 for a user-defined one); nothing leaves the module's
    // int as it was, as a host without the message would.
    virtual std::optional<std::int32_t> currentLangType() = 0;
    // The current view: MAIN_VIEW or SECOND_VIEW.
    virtual int currentView() { return MAIN_VIEW; }
    // Shows a plug-in's text in the status bar's part `part`; false, the answer of a host that
    // lets no plug-in write there, by default.
    virtual bool setStatusText(WPARAM /*part*/, std::wstring_view /*text*/) { return false; }
};

// A "Language" menu of the user-defined languages, commands from USER_LANGUAGE_BASE_COMMAND + 1
// on, appended to `menuBar` (or refilled there); returns it.
HMENU putLanguageMenu(HMENU menuBar, const std::vector<std::wstring>& userLanguages);

// The user-defined language that menu command `commandId` of `menuBar` applies, or empty.
std::wstring userLanguageOfCommand(HMENU menuBar, LPARAM commandId);

// The answer to a message the module sends the host window, or nothing for any other message.
std::optional<LRESULT> answerModuleMessage(HostSide& host, UINT message, WPARAM wParam,
                                           LPARAM lParam);

// Copies `text` into the module's buffer of `capacity` units: NUL-terminated when it fits,
// otherwise every unit filled and no terminator, as a careless host would cut it.
void writeHostText(std::wstring_view text, WPARAM capacity, LPARAM buffer);

// Copies `text` into the module's 8-bit buffer of `capacity` bytes and answers its length, or
// answers 0 and leaves the buffer alone when the text and its NUL do not fit, as the editor does.
LRESULT writeHostAnsiText(std::string_view text, WPARAM capacity, LPARAM buffer);

// Registers a window class whose windows start with DefWindowProcW and take their own procedure
// afterwards; registering it again does nothing.
void registerPlainWindowClass(const wchar_t* className);

// The editor's first step for each message: a registered dialog gets its keyboard messages.
bool routeToModelessDialog(const ModelessDialogs& dialogs, MSG& msg);

// Takes the thread's messages one by one and hands each to `dispatch` until `done` holds,
// `dispatch` returns false or `timeoutMs` passes with nothing queued (a guard against hangs,
// not a timing). Returns whether `done` held.
bool pumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs,
                       const std::function<bool(MSG&)>& dispatch);

} // namespace glyphora::standin
