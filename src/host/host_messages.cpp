// @file Requests to the host window.
#include "host/host_messages.h"

#include "host/plugin_state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>

namespace glyphora {
namespace {

LRESULT sendToHost(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(plugin.nppData._nppHandle, message, wParam, lParam);
}

struct HostText {
    std::wstring text;
    bool terminated; // false when the host filled every unit and the text may be cut
};

// Asks for a text into a zero-filled buffer, never reading past it.
HostText requestHostText(UINT message) {
    std::array<wchar_t, HOST_PATH_LENGTH> buffer{};
    sendToHost(message, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    const auto end = std::find(buffer.begin(), buffer.end(), L'\0');
    return {std::wstring(buffer.begin(), end), end != buffer.end()};
}

} // namespace

std::wstring hostPluginConfigDir() {
    // A cut directory would name some other folder.
    HostText dir = requestHostText(NPPM_GETPLUGINSCONFIGDIR);
    return dir.terminated ? std::move(dir.text) : std::wstring();
}

BufferId hostCurrentBufferId() {
    return static_cast<BufferId>(sendToHost(NPPM_GETCURRENTBUFFERID, 0, 0));
}

std::wstring hostCurrentExtension() {
    return requestHostText(NPPM_GETEXTPART).text;
}

bool hostCurrentTabIsUntitled() {
    // A path too long for the buffer is cut, but still starts with its drive or share.
    const HostText path = requestHostText(NPPM_GETFULLCURRENTPATH);
    return !path.text.empty() && path.text.find(L'\\') == std::wstring::npos;
}

void hostSetBufferLanguage(BufferId buffer, std::int32_t langId) {
    sendToHost(NPPM_SETCURRENTLANGTYPE, static_cast<WPARAM>(buffer), static_cast<LPARAM>(langId));
}

std::optional<std::int32_t> hostCurrentLangType() {
    // A value no language has: it stays when the host leaves the int alone.
    constexpr int UNANSWERED = -1;
    int langType = UNANSWERED;
    sendToHost(NPPM_GETCURRENTLANGTYPE, 0, reinterpret_cast<LPARAM>(&langType));
    return langType == UNANSWERED ? std::nullopt : std::optional<std::int32_t>(langType);
}

bool hostSetStatusText(const std::wstring& text) {
    return sendToHost(NPPM_SETSTATUSBAR, STATUSBAR_DOC_TYPE,
                      reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

HWND hostCurrentView() {
    int view = -1;
    sendToHost(NPPM_GETCURRENTSCINTILLA, 0, reinterpret_cast<LPARAM>(&view));
    return view == MAIN_VIEW     ? plugin.nppData._scintillaMainHandle
           : view == SECOND_VIEW ? plugin.nppData._scintillaSecondHandle
                                 : nullptr;
}

std::string hostUiLanguageFileName() {
    // The editor answers the length, 0 when the name does not fit; the buffer is also cut at
    // its first NUL and never read past, whatever a host answers.
    std::array<char, HOST_PATH_LENGTH> buffer{};
    const LRESULT length = sendToHost(NPPM_GETNATIVELANGFILENAME, buffer.size(),
                                      reinterpret_cast<LPARAM>(buffer.data()));
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return {};
    }
    const auto end = std::find(buffer.begin(), buffer.begin() + length, '\0');
    return std::string(buffer.begin(), end);
}

HMENU hostPluginsMenu() {
    return reinterpret_cast<HMENU>(sendToHost(NPPM_GETMENUHANDLE, PLUGINS_MENU, 0));
}

std::wstring hostLanguageName(std::int32_t langId) {
    // Asked first for the length: a longer one is not a name. The host copies without a bound,
    // and one whose answer grows between the two calls would write past a buffer sized from
    // the first; the second call gets room for the longest name taken, and is cut at its NUL.
    constexpr std::size_t LONGEST_NAME = 4096;
    const LRESULT length = sendToHost(NPPM_GETLANGUAGENAME, static_cast<WPARAM>(langId), 0);
    if (length <= 0 || static_cast<std::size_t>(length) > LONGEST_NAME) {
        return {};
    }
    std::wstring name(LONGEST_NAME + 1, L'\0');
    sendToHost(NPPM_GETLANGUAGENAME, static_cast<WPARAM>(langId),
               reinterpret_cast<LPARAM>(name.data()));
    name.resize(std::wcslen(name.c_str()));
    return name;
}

UserLanguageCommands hostUserLanguageCommands() {
    int base = 0;
    const LRESULT count = sendToHost(NPPM_GETNBUSERLANG, 0, reinterpret_cast<LPARAM>(&base));
    return {count < 0 ? 0 : static_cast<std::int32_t>(std::min<LRESULT>(count, INT32_MAX)), base};
}

HMENU hostMainMenu() {
    return reinterpret_cast<HMENU>(sendToHost(NPPM_GETMENUHANDLE, MAIN_MENU, 0));
}

void hostRunMenuCommand(std::int32_t commandId) {
    sendToHost(NPPM_MENUCOMMAND, 0, static_cast<LPARAM>(commandId));
}

void hostAddModelessDialog(HWND dialog) {
    sendToHost(NPPM_MODELESSDIALOG, MODELESS_DIALOG_ADD, reinterpret_cast<LPARAM>(dialog));
}

void hostRemoveModelessDialog(HWND dialog) {
    sendToHost(NPPM_MODELESSDIALOG, MODELESS_DIALOG_REMOVE, reinterpret_cast<LPARAM>(dialog));
}

bool hostDarkModeEnabled() {
    return sendToHost(NPPM_ISDARKMODEENABLED, 0, 0) != 0;
}

std::optional<HostDarkModeColours> hostDarkModeColours() {
    HostDarkModeColours colours{};
    if (sendToHost(NPPM_GETDARKMODECOLORS, HOST_DARK_MODE_COLOURS_SIZE,
                   reinterpret_cast<LPARAM>(&colours)) == 0) {
        return std::nullopt;
    }
    return colours;
}

void hostThemeDialog(HWND dialog, std::uintptr_t flags) {
    sendToHost(NPPM_DARKMODESUBCLASSANDTHEME, flags, reinterpret_cast<LPARAM>(dialog));
}

} // namespace glyphora
