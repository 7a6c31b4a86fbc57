// @file The stand-in host window for the Windows tests.
#include "support/stand_in_host.h"

#include "core/host_catalogue.h"

namespace glyphora::testing {
namespace {

// A window whose procedure finds its StandInHost through the window's user data and hands each
// message to standin::answerModuleMessage, with the object itself as the source of answers. What
// that leaves unanswered goes to DefWindowProcW. Requests from the module are recorded and also
// change the current language fields, so later answers follow them.
constexpr wchar_t CLASS_NAME[] = L"GlyphoraStandInHost";

} // namespace

// The object's pointer is stored before windowProc is installed, so messages during creation never
// reach a half-built host. The menu bar must exist before setUserLanguages, which puts the
// Language menu into it.
StandInHost::StandInHost() {
    standin::registerPlainWindowClass(CLASS_NAME);
    window_ = ::CreateWindowExW(0, CLASS_NAME, L"Stand-in host", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                480, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
    // Owned by the window from here on, and destroyed with it.
    ::SetMenu(window_, ::CreateMenu());
    setUserLanguages({});
}

void StandInHost::setUserLanguages(const std::vector<std::wstring>& names) {
    languageMenu_ = standin::putLanguageMenu(::GetMenu(window_), names);
    userLanguageTotal_ = names.size();
}

// Removal is by id, so of 46181 to 46183, removing 46182 leaves the other two ids and a count of
// 2. An id not found leaves the count alone.
void StandInHost::removeUserLanguage(UINT commandId) {
    if (::RemoveMenu(languageMenu_, commandId, MF_BYCOMMAND) != FALSE) {
        --userLanguageTotal_;
    }
}

void StandInHost::addLanguageMenuItem(UINT commandId, const std::wstring& text) {
    ::AppendMenuW(languageMenu_, MF_STRING, commandId, text.c_str());
}

LRESULT StandInHost::userLanguageCount() {
    return userLanguageCountAnswer.value_or(static_cast<LRESULT>(userLanguageTotal_));
}

HMENU StandInHost::mainMenu() {
    return answerNullMenu ? nullptr : ::GetMenu(window_);
}

void StandInHost::runMenuCommand(LPARAM commandId) {
    menuCommands.push_back(commandId);
    const std::wstring name = standin::userLanguageOfCommand(::GetMenu(window_), commandId);
    if (!name.empty()) {
        currentUserLanguageName = name;
        currentLangTypeAnswer = USER_LANGUAGE_ID;
    }
}

// The text changes first, so a module that reads the view while being notified gets the new text.
void StandInHost::setText(const standin::PluginModule& module, std::string text) {
    document.text = std::move(text);
    module.notifyTextModified(view.window(), SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT);
}

// Restoring DefWindowProcW first keeps the messages of destruction from being recorded or reaching
// afterMessage.
StandInHost::~StandInHost() {
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
        ::DestroyWindow(window_);
    }
}

LRESULT CALLBACK StandInHost::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<StandInHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return host->handle(message, wParam, lParam);
}

LRESULT StandInHost::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const std::optional<LRESULT> answer =
        standin::answerModuleMessage(*this, message, wParam, lParam);
    if (!answer) {
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
    // Only answered messages are recorded, and the answer is already fixed when afterMessage runs.
    messages.push_back(message);
    if (afterMessage) {
        afterMessage(message, wParam, lParam);
    }
    return *answer;
}

std::wstring StandInHost::pluginsConfigDir() {
    if (!fillWholeConfigBuffer) {
        return configDir;
    }
    std::wstring whole;
    // The "x" keeps the loop finite when configDir is empty.
    while (whole.size() < HOST_PATH_LENGTH) {
        whole += configDir.empty() ? L"x" : configDir;
    }
    return whole;
}

// The buffer is recorded but not compared with currentBuffer, so a request for another buffer
// changes these answers too.
void StandInHost::setBufferLanguage(BufferId buffer, LPARAM langType) {
    languageRequests.push_back({static_cast<WPARAM>(buffer), langType});
    currentUserLanguageName.clear();
    currentLangTypeAnswer = static_cast<std::int32_t>(langType);
}

bool StandInHost::setStatusText(WPARAM part, std::wstring_view text) {
    if (!acceptsStatusText) {
        return false;
    }
    if (part == STATUSBAR_DOC_TYPE) {
        statusTexts.emplace_back(text);
    }
    return true;
}

bool StandInHost::pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    return standin::pumpMessagesUntil(done, timeoutMs, [this](MSG& msg) {
        // A message that a modeless dialog took must not be dispatched again.
        if (!standin::routeToModelessDialog(modelessDialogs, msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        return true;
    });
}

void StandInHost::pumpPending(DWORD forMs) {
    pumpUntil([] { return false; }, forMs);
}

} // namespace glyphora::testing
