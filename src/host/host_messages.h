// @file Every request the module makes of the host window goes through here.
#pragma once

#include "core/host_catalogue.h"
#include "core/host_dark_mode.h"
#include "core/host_protocol.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace glyphora {

// The plug-in configuration directory, or empty when the host left it empty or cut it off
// (no terminating NUL in the buffer).
std::wstring hostPluginConfigDir();

BufferId hostCurrentBufferId();

// The current buffer's file-name extension; empty when it has none or the host did not answer.
std::wstring hostCurrentExtension();

// Whether the current tab has never been saved ("new 1"): the host names it without a directory.
// False when the host does not answer.
bool hostCurrentTabIsUntitled();

void hostSetBufferLanguage(BufferId buffer, std::int32_t langId);

// The current tab's language id, or nothing from a host that does not answer.
std::optional<std::int32_t> hostCurrentLangType();

// Shows `text` in the host's status bar where it names the tab's language, until the host
// writes there again. False when the host does not let a plug-in write there.
bool hostSetStatusText(const std::wstring& text);

// The view that shows the current tab, or null when the host names none it handed over.
HWND hostCurrentView();

// The file name of the editor's UI language ("german.xml"); empty for its built-in English, an
// answer that did not fit, or a host that does not know the question.
std::string hostUiLanguageFileName();

// The editor's Plugins menu, which holds our submenu; null when the host has none.
HMENU hostPluginsMenu();

// The host's name of built-in language `langId`; empty when it gives none, or one too long
// to be a language's name.
std::wstring hostLanguageName(std::int32_t langId);

UserLanguageCommands hostUserLanguageCommands();

// The host's main menu, or null.
HMENU hostMainMenu();

// Runs a command of the host's menus, as if the user had picked it.
void hostRunMenuCommand(std::int32_t commandId);

// The host passes keyboard messages to IsDialogMessage only for dialogs announced to it.
void hostAddModelessDialog(HWND dialog);
void hostRemoveModelessDialog(HWND dialog);

// False also from a host that does not know the message.
bool hostDarkModeEnabled();
// The editor's dark-mode colours, or nothing when the host did not fill them in.
std::optional<HostDarkModeColours> hostDarkModeColours();
// Has the host subclass and colour the dialog and its controls (flags DARK_MODE_...).
void hostThemeDialog(HWND dialog, std::uintptr_t flags);

} // namespace glyphora
