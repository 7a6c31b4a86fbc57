// @file A real top-level window that answers the host messages the way the editor does.
#pragma once

#include "host/plugin_interface.h"
#include "stand_in_host/buffer_ids.h"
#include "stand_in_host/host_side.h"
#include "stand_in_host/plugin_module.h"
#include "stand_in_host/text_view.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glyphora::testing {

struct LanguageRequest {
    WPARAM buffer;
    LPARAM langId;
};

// Answers from fields a test sets; the full stand-in host program answers from its tabs.
class StandInHost final : public standin::HostSide {
  public:
    StandInHost();
    ~StandInHost() override;
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    HWND window() const { return window_; }
    // The main view shows `document`; there is no second one.
    NppData nppData() const { return NppData{window_, view.window(), nullptr}; }

    // What the host answers. With fillWholeConfigBuffer the directory answer takes every unit
    // of the buffer and has no terminating NUL, as a cut path would.
    std::wstring configDir;
    bool fillWholeConfigBuffer = false;
    BufferId currentBuffer = standin::bufferIdForTarget(0x1'2345'6789'ABCD, 0x89AB'CDEF);
    std::wstring currentExtension;
    // A tab never saved unless a test names a file.
    std::wstring currentPath = L"new 1";
    std::string uiLanguage;  // answered to NPPM_GETNATIVELANGFILENAME; empty answers 0
    HMENU plugins = nullptr; // answered to NPPM_GETMENUHANDLE for the Plugins menu
    standin::EditorRelease release = standin::EditorRelease::Current;
    // The tab's user-defined language: set by its menu command, cleared by a built-in one.
    std::wstring currentUserLanguageName;
    // The tab's language id as NPPM_GETCURRENTLANGTYPE answers it, following what the module
    // applies (15 for a user-defined language); nothing leaves the message unanswered.
    std::optional<std::int32_t> currentLangTypeAnswer = 0;
    // The current tab's text, and the view that answers from it (its messages kept).
    standin::ViewDocument document;
    standin::TextView view{[this] { return &document; }};
    // Sets the text and tells the module as the editor does: SCN_MODIFIED from the view.
    void setText(const standin::PluginModule& module, std::string text);
    // The Language menu's user-defined languages, from command 46181 on.
    void setUserLanguages(const std::vector<std::wstring>& names);
    // As the editor's language dialog removes one: its item goes, the others keep their ids.
    void removeUserLanguage(UINT commandId);
    // A Language menu item that is no user-defined language, as the editor's own commands.
    void addLanguageMenuItem(UINT commandId, const std::wstring& text);
    // Hostile answers: a count other than the menu's, and no main menu at all.
    std::optional<LRESULT> userLanguageCountAnswer;
    bool answerNullMenu = false;

    // The status bar's parts as the module wrote them; with acceptsStatusText false the host
    // refuses, as one that lets no plug-in write there.
    bool acceptsStatusText = true;
    std::vector<std::wstring> statusTexts; // part 0's texts, in order

    // What the module asked.
    std::vector<LanguageRequest> languageRequests;
    std::vector<LPARAM> menuCommands;  // NPPM_MENUCOMMAND's command ids
    std::vector<HWND> modelessDialogs; // registered and not yet removed
    std::vector<UINT> messages;        // every host message received, in order
    // Runs after each host message has been answered, as the editor may act on one at once.
    std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> afterMessage;

    // The editor's dark mode; with knowsDarkMode false the host answers its messages with 0.
    standin::HostDarkMode dark;
    bool knowsDarkMode = true;

    // Runs the thread's messages as the editor's loop does (registered modeless dialogs first)
    // until `done` holds or `timeoutMs` passes; returns whether `done` held.
    bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
    // Runs whatever is queued now, and what that posts, for a short while.
    void pumpPending(DWORD forMs = 50);

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    std::wstring pluginsConfigDir() override;
    BufferId currentBufferId() override { return currentBuffer; }
    std::wstring currentFileExtension() override { return currentExtension; }
    std::wstring currentFullPath() override { return currentPath; }
    void setBufferLanguage(BufferId buffer, LPARAM langType) override;
    standin::ModelessDialogs& registeredDialogs() override { return modelessDialogs; }
    standin::HostDarkMode* darkMode() override { return knowsDarkMode ? &dark : nullptr; }
    std::string uiLanguageFileName() override { return uiLanguage; }
    HMENU pluginsMenu() override { return plugins; }
    standin::EditorRelease editorRelease() override { return release; }
    std::wstring currentUserLanguage() override { return currentUserLanguageName; }
    LRESULT userLanguageCount() override;
    HMENU mainMenu() override;
    void runMenuCommand(LPARAM commandId) override;
    std::optional<std::int32_t> currentLangType() override { return currentLangTypeAnswer; }
    bool setStatusText(WPARAM part, std::wstring_view text) override;

    HWND window_ = nullptr;
    HMENU languageMenu_ = nullptr;
    std::size_t userLanguageTotal_ = 0;
};

} // namespace glyphora::testing
