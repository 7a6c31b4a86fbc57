// @file The stand-in host: a window that plays the editor's part for a plug-in DLL.
#pragma once

#include "host/plugin_interface.h"
#include "stand_in_host/host_script.h"
#include "stand_in_host/host_side.h"
#include "stand_in_host/plugin_module.h"
#include "stand_in_host/tabs.h"
#include "stand_in_host/text_view.h"
#include "win/win32_handle.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora::standin {

struct HostOptions {
    std::wstring configDir;          // empty: plugins\Config beside the program
    std::wstring pluginPath;         // empty: plugins\Glyphora\Glyphora.dll beside the program
    std::vector<std::wstring> files; // opened at start-up; none: one fresh tab
    std::string uiLanguage;          // the editor's UI language file; empty: its English
    EditorRelease release = EditorRelease::Current;
    std::vector<std::wstring> userLanguages = {}; // the Language menu's, from command 46181 on
};

// The menu ids the host gives the plug-in's commands, in getFuncsArray order.
inline constexpr UINT FIRST_PLUGIN_COMMAND_ID = 22000;

struct AcceleratorTableTraits {
    using Handle = HACCEL;
    static Handle invalid() { return nullptr; }
    static void release(Handle handle) { ::DestroyAcceleratorTable(handle); }
};

// Tabs, a status bar with the current tab's language, a Plugins menu built from the module's
// exports, a Language menu of user-defined languages, the answers to its messages, the
// notifications and the editor's message loop. One at a time per thread. Every notification sent
// and every module message answered is logged.
class HostApp final : public HostSide {
  public:
    explicit HostApp(HostOptions options = {});
    ~HostApp() override;
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    // Makes the window, loads the module and hands it the host (setInfo), builds the Plugins
    // menu, opens the first tabs, shows the window and sends NPPN_READY. False when the window
    // or the module could not be made; what went wrong is the last line of the log.
    bool start();

    HWND window() const { return window_; }
    HMENU menuBar() const;
    const Tabs& tabs() const { return tabs_; }
    // Part 0 shows the current tab's language, part 1 its buffer id.
    std::wstring statusText(int part) const;
    const std::vector<std::wstring>& log() const { return log_; }
    const std::wstring& configDir() const { return configDir_; }

    // The editor's actions, each with the notifications the editor sends for it.
    void newTab();
    void openFile(const std::wstring& fileName); // switches to it when it is open already
    void switchTo(std::size_t index);
    void closeTab(std::size_t index); // the last tab closed leaves a fresh one
    bool runPluginCommand(const std::wstring& itemName);
    void exit(); // NPPN_BEFORESHUTDOWN, then the window goes and the loop ends
    // The user picks another UI language in the Preferences: NPPN_NATIVELANGCHANGED.
    void changeUiLanguage(std::string fileName);
    // The current tab's text is replaced (a paste over all of it): SCN_MODIFIED from the view.
    void setCurrentText(std::string utf8);

    // The editor's loop: registered modeless dialogs first, then the accelerators, then
    // TranslateMessage and DispatchMessage. run() returns the quit message's code.
    int run();
    bool runUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
    bool quit() const { return quit_; }
    int exitCode() const { return exitCode_; }

    // Plays the steps one per timer tick, so that they also run inside a dialog's own loop.
    // A step that cannot be done logs why and ends the host with exit code 1.
    void playScript(std::vector<ScriptStep> steps);
    bool scriptFinished() const { return finishedSteps_ == script_.size(); }
    // How long a click, choose or screenshot step waits for what it acts on (30 s at first).
    void setStepWaitLimit(DWORD ms) { targetWaitMs_ = ms; }

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool dispatch(MSG& msg);
    void onCommand(UINT id);

    bool createWindow();
    bool loadPlugin();
    void layout();
    void activate(std::size_t index);
    void refreshTabBar();
    void refreshStatus();
    void notify(UINT code, BufferId idFrom = 0);
    void playNextStep();
    void runStep(const ScriptStep& step);
    // Whether the window, button or row the step acts on is there (steps that act on none: true).
    bool stepTargetPresent(const ScriptStep& step) const;
    // How long a step waited for what it acts on, and the windows it saw: for its failure.
    std::wstring waitedFor() const;
    void failScript(const ScriptStep& step, const std::wstring& why);

    // What the module is answered.
    std::wstring pluginsConfigDir() override { return configDir_; }
    BufferId currentBufferId() override;
    std::wstring currentFileExtension() override;
    std::wstring currentFullPath() override;
    void setBufferLanguage(BufferId buffer, LPARAM langType) override;
    ModelessDialogs& registeredDialogs() override { return dialogs_; }
    std::string uiLanguageFileName() override { return options_.uiLanguage; }
    HMENU pluginsMenu() override;
    EditorRelease editorRelease() override { return options_.release; }
    std::wstring currentUserLanguage() override;
    LRESULT userLanguageCount() override {
        return static_cast<LRESULT>(options_.userLanguages.size());
    }
    HMENU mainMenu() override { return menuBar(); }
    void runMenuCommand(LPARAM commandId) override { onCommand(static_cast<UINT>(commandId)); }
    std::optional<std::int32_t> currentLangType() override;
    bool setStatusText(WPARAM part, std::wstring_view text) override;

    HostOptions options_;
    std::wstring configDir_;
    Tabs tabs_;
    ModelessDialogs dialogs_;
    std::vector<std::wstring> log_;

    HWND window_ = nullptr;
    HWND tabBar_ = nullptr;
    HWND statusBar_ = nullptr;
    UniqueFont font_;
    UniqueHandle<AcceleratorTableTraits> accelerators_;
    // The main view, showing the current tab's document.
    TextView view_{
        [this] { return tabs_.open.empty() ? nullptr : &tabs_.open[tabs_.current].document; }};
    // Freed after the window, whose owned dialogs run the module's code while they go.
    std::unique_ptr<PluginModule> plugin_;
    FuncItem* commands_ = nullptr;
    int commandCount_ = 0;
    bool shutDown_ = false;
    bool quit_ = false;
    int exitCode_ = 0;

    std::vector<ScriptStep> script_;
    std::size_t nextStep_ = 0;
    std::size_t finishedSteps_ = 0;
    // A step waiting for the window, button or row it acts on to appear (playNextStep).
    DWORD targetWaitMs_ = 30000;
    static constexpr UINT TARGET_POLL_MS = 50;
    bool waitingForTarget_ = false;
    DWORD targetWaitStart_ = 0;
};

} // namespace glyphora::standin
