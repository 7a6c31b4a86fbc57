// @file The stand-in host's window, menus, notifications, answers, loop and script player.
#include "stand_in_host/host_app.h"
#include "core/host_catalogue.h"

#include "stand_in_host/name_prompt.h"
#include "stand_in_host/window_actions.h"
#include "win/utf8_text.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

namespace glyphora::standin {
namespace {

// Plays the editor to one plug-in: a window with tabs, menus and a status bar that loads the
// module, notifies it and answers its messages. start makes the window, loads the module, opens
// the tabs and last sends NPPN_READY; after that run or runUntil feeds messages through dispatch.
// Menu picks, accelerators, tab clicks and script steps end in the same few tab methods, which
// change tabs_, redraw from it and notify the module. Notifications and the module's answered
// messages go to log_ in order. Leaving goes through exit, whose WM_DESTROY posts the quit message
// that ends the loop.
constexpr wchar_t CLASS_NAME[] = L"GlyphoraStandInHostApp";
constexpr wchar_t APP_NAME[] = L"Stand-in host";

enum : UINT {
    ID_FILE_NEW = 101,
    ID_FILE_OPEN,
    ID_FILE_CLOSE,
    ID_FILE_EXIT,
    ID_WINDOW_NEXT,
    ID_WINDOW_PREVIOUS,
};
// The one timer behind the script player. Setting it again under the same id replaces the pending
// one, so at most one step is due at a time.
constexpr UINT_PTR SCRIPT_TIMER_ID = 1;
constexpr int TAB_BAR_ID = 1;
constexpr int STATUS_BAR_ID = 2;

// Buffer ids in the log and the status bar, at their full width.
std::wstring hex(std::uint64_t value) {
    // Digits come out lowest first and are put in front: 26 gives "a", then "1", so "0x1a". The
    // loop tests at its end so that 0 still gives "0x0".
    std::wstring digits;
    do {
        digits.insert(digits.begin(), L"0123456789abcdef"[value % 16]);
        value /= 16;
    } while (value != 0);
    return L"0x" + digits;
}

// The text the module's buffer holds after the answer: up to its NUL or its end.
std::wstring bufferText(WPARAM capacity, LPARAM buffer) {
    // The capacity is the module's own claim, in characters. The scan stops there even without a
    // NUL, so it stays within what the module said it owns; a null buffer reads as empty text.
    const auto* text = reinterpret_cast<const wchar_t*>(buffer);
    if (text == nullptr) {
        return {};
    }
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0') {
        ++length;
    }
    return std::wstring(text, length);
}

// Called after the message was answered, since the text cases read what the answer left in the
// module's buffer. Ids are written in hex at full width, so that a cut or sign-extended one shows
// in the log.
std::wstring describeModuleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT answer) {
    switch (message) {
    case NPPM_GETPLUGINSCONFIGDIR:
        return L"NPPM_GETPLUGINSCONFIGDIR = \"" + bufferText(wParam, lParam) + L"\"";
    case NPPM_GETEXTPART:
        return L"NPPM_GETEXTPART = \"" + bufferText(wParam, lParam) + L"\"";
    case NPPM_GETCURRENTBUFFERID:
        return L"NPPM_GETCURRENTBUFFERID = " + hex(static_cast<BufferId>(answer));
    case NPPM_GETNATIVELANGFILENAME:
        return L"NPPM_GETNATIVELANGFILENAME = " + std::to_wstring(static_cast<long long>(answer));
    case NPPM_GETMENUHANDLE:
        return L"NPPM_GETMENUHANDLE " + hex(wParam);
    case NPPM_SETCURRENTLANGTYPE:
        return L"NPPM_SETCURRENTLANGTYPE " + hex(wParam) + L" " +
               std::to_wstring(static_cast<long long>(lParam));
    case NPPM_GETLANGUAGENAME:
        return L"NPPM_GETLANGUAGENAME " + std::to_wstring(wParam) + L" = " +
               std::to_wstring(static_cast<long long>(answer));
    case NPPM_GETNBUSERLANG:
        return L"NPPM_GETNBUSERLANG = " + std::to_wstring(static_cast<long long>(answer));
    case NPPM_MENUCOMMAND:
        return L"NPPM_MENUCOMMAND " + std::to_wstring(static_cast<long long>(lParam));
    case NPPM_GETCURRENTLANGTYPE:
        return L"NPPM_GETCURRENTLANGTYPE";
    case NPPM_GETCURRENTSCINTILLA:
        return L"NPPM_GETCURRENTSCINTILLA";
    case NPPM_MODELESSDIALOG:
        return wParam == MODELESS_DIALOG_ADD      ? L"NPPM_MODELESSDIALOG add"
               : wParam == MODELESS_DIALOG_REMOVE ? L"NPPM_MODELESSDIALOG remove"
                                                  : L"NPPM_MODELESSDIALOG " + hex(wParam);
    default:
        return L"message " + std::to_wstring(message);
    }
}

std::wstring describeNotification(UINT code, BufferId idFrom) {
    switch (code) {
    case NPPN_READY:
        return L"NPPN_READY";
    case NPPN_FILEBEFORECLOSE:
        return L"NPPN_FILEBEFORECLOSE " + hex(idFrom);
    case NPPN_BUFFERACTIVATED:
        return L"NPPN_BUFFERACTIVATED " + hex(idFrom);
    case NPPN_BEFORESHUTDOWN:
        return L"NPPN_BEFORESHUTDOWN";
    case NPPN_NATIVELANGCHANGED:
        return L"NPPN_NATIVELANGCHANGED";
    default:
        return L"notification " + std::to_wstring(code);
    }
}

// The editor hands the directory over without a trailing backslash, and it exists.
std::wstring preparedConfigDir(const std::wstring& requested) {
    const std::wstring wanted =
        requested.empty() ? programDirectory() + L"plugins\\Config" : requested;
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length =
        ::GetFullPathNameW(wanted.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // On success the call returns the length without the NUL; when the buffer is too small it
    // returns the size needed, which is not below full.size(). Both that and 0 empty the string,
    // and the path is then used as it was requested.
    full.resize(length > 0 && length < full.size() ? length : 0);
    if (full.empty()) {
        full = wanted;
    }
    // Stops at three characters so that a drive root such as "C:\" keeps its backslash; "C:\a\"
    // becomes "C:\a".
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) {
        full.pop_back();
    }
    ::SHCreateDirectoryExW(nullptr, full.c_str(), nullptr);
    return full;
}

// The editor's dialogs and menus use the message font; so do the host's own controls.
HFONT makeMessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

// Sizes are written for 96 DPI and scaled by the screen's: 900 becomes 1350 at 144 DPI.
int scaled(int pixels) {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return ::MulDiv(pixels, dpi, 96);
}

// Plugins must stay the third popup: pluginsMenu finds it by position 2, not by name. The command
// ids here are the ones the accelerators send, so both arrive in onCommand alike.
HMENU makeMenuBar() {
    const HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, ID_FILE_NEW, L"&New\tCtrl+N");
    ::AppendMenuW(file, MF_STRING, ID_FILE_OPEN, L"&Open...\tCtrl+O");
    ::AppendMenuW(file, MF_STRING, ID_FILE_CLOSE, L"&Close\tCtrl+W");
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(file, MF_STRING, ID_FILE_EXIT, L"E&xit");
    const HMENU windowMenu = ::CreatePopupMenu();
    ::AppendMenuW(windowMenu, MF_STRING, ID_WINDOW_NEXT, L"&Next Tab\tCtrl+Tab");
    ::AppendMenuW(windowMenu, MF_STRING, ID_WINDOW_PREVIOUS, L"&Previous Tab\tCtrl+Shift+Tab");
    const HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), L"&Window");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), L"&Plugins");
    return bar;
}

HACCEL makeAccelerators() {
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'N', ID_FILE_NEW},
        {FCONTROL | FVIRTKEY, 'O', ID_FILE_OPEN},
        {FCONTROL | FVIRTKEY, 'W', ID_FILE_CLOSE},
        {FCONTROL | FVIRTKEY, VK_TAB, ID_WINDOW_NEXT},
        {FCONTROL | FSHIFT | FVIRTKEY, VK_TAB, ID_WINDOW_PREVIOUS},
    };
    return ::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

// The range from VK_PRIOR to VK_DOWN takes in Page Up, Page Down, End, Home and the arrows.
// Without the extended flag these keys would pass for their numeric keypad twins.
bool isExtendedKey(WORD key) {
    return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
}

INPUT keyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (up ? KEYEVENTF_KEYUP : 0) | (isExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// Typed at the keyboard: it reaches whichever window has the focus, through every loop.
void pressKeys(const std::vector<KeyChord>& chords) {
    // Modifiers are released in the reverse order of their pressing: Ctrl+Shift+Tab becomes Ctrl
    // down, Shift down, Tab down, Tab up, Shift up, Ctrl up. All chords go in one SendInput call,
    // so that no other input slips in between. The call only queues them; the windows see the keys
    // once a message loop runs again.
    std::vector<INPUT> inputs;
    for (const KeyChord& chord : chords) {
        for (const std::uint16_t modifier : chord.modifiers) {
            inputs.push_back(keyInput(modifier, false));
        }
        inputs.push_back(keyInput(chord.key, false));
        inputs.push_back(keyInput(chord.key, true));
        for (auto modifier = chord.modifiers.rbegin(); modifier != chord.modifiers.rend();
             ++modifier) {
            inputs.push_back(keyInput(*modifier, true));
        }
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace

HostApp::HostApp(HostOptions options) : options_(std::move(options)) {}

// Closes the window if it is still there, while plugin_ is alive to hear NPPN_BEFORESHUTDOWN.
// quit_ tells whether one of this host's loops already took the WM_QUIT; if none did, it is
// removed here, or it would end the thread's next message loop.
HostApp::~HostApp() {
    if (window_ != nullptr) {
        exit();
    }
    if (shutDown_ && !quit_) {
        // Our own window's end posted it; the thread goes on (an in-process test does).
        MSG msg;
        ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
}

// The order matters: the module needs the window's handle, and the tabs need the module so that it
// hears of their activation. The module therefore gets an NPPN_BUFFERACTIVATED for each newly
// opened tab before NPPN_READY. On a false return, log_ holds the reason; a window already made is
// closed by the destructor.
bool HostApp::start() {
    configDir_ = preparedConfigDir(options_.configDir);
    if (!createWindow()) {
        log_.push_back(L"the host window could not be made");
        return false;
    }
    if (!loadPlugin()) {
        return false;
    }
    // With no files given, one untitled tab opens, so that a started host has a current tab.
    const std::vector<std::wstring> files =
        options_.files.empty() ? std::vector<std::wstring>{L""} : options_.files;
    for (const std::wstring& file : files) {
        if (file.empty()) {
            newTab();
        } else {
            openFile(file);
        }
    }
    ::ShowWindow(window_, SW_SHOW);
    ::UpdateWindow(window_);
    ::SetForegroundWindow(window_);
    notify(NPPN_READY);
    return true;
}

bool HostApp::createWindow() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = CLASS_NAME;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ::RegisterClassExW(&wc); // fails harmlessly when a previous host registered it

    // Centred, so that the module's dialogs, which centre on the screen, open over it.
    const int width = scaled(900);
    const int height = scaled(600);
    // Passes this as the creation parameter, from which windowProc finds the host. Messages arrive
    // during this very call, before the tab bar and the status bar exist.
    window_ = ::CreateWindowExW(0, CLASS_NAME, APP_NAME, WS_OVERLAPPEDWINDOW,
                                (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                nullptr, makeMenuBar(), ::GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        return false;
    }
    putLanguageMenu(menuBar(), options_.userLanguages);
    font_.reset(makeMessageFont());
    tabBar_ = ::CreateWindowExW(
        0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, 0, 0,
        0, window_, reinterpret_cast<HMENU>(TAB_BAR_ID), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(tabBar_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    statusBar_ = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                                   0, 0, 0, 0, window_, reinterpret_cast<HMENU>(STATUS_BAR_ID),
                                   ::GetModuleHandleW(nullptr), nullptr);
    // Wide enough for "User Defined language file - " and a long name.
    int parts[] = {scaled(420), -1};
    ::SendMessageW(statusBar_, SB_SETPARTS, std::size(parts), reinterpret_cast<LPARAM>(parts));
    accelerators_.reset(makeAccelerators());
    layout();
    return true;
}

// Hands over the handles before it asks for the name and the commands. On failure plugin_ is
// reset, and notify and setCurrentText then only log.
bool HostApp::loadPlugin() {
    const std::wstring path =
        options_.pluginPath.empty() ? pluginPathBesideProgram() : options_.pluginPath;
    plugin_ = std::make_unique<PluginModule>(path);
    // The editor loads only Unicode plug-ins that have every entry point.
    if (!plugin_->loaded() || plugin_->isUnicode() == FALSE) {
        log_.push_back(L"the plug-in could not be loaded: " + path);
        plugin_.reset();
        return false;
    }
    // The host has a single view, so the handle of the second one is null.
    plugin_->setInfo(NppData{window_, view_.window(), nullptr});

    const HMENU plugins = pluginsMenu();
    const HMENU own = ::CreatePopupMenu();
    ::AppendMenuW(plugins, MF_POPUP, reinterpret_cast<UINT_PTR>(own), plugin_->getName());
    commands_ = plugin_->getFuncsArray(&commandCount_);
    for (int i = 0; i < commandCount_; ++i) {
        FuncItem& item = commands_[i];
        // As the editor does: a command without a function is a separator, and gets no id.
        if (item._pFunc == nullptr) {
            ::AppendMenuW(own, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // The id follows the array index, and a separator leaves a gap: with a separator at index
        // 2, the item at index 3 still gets FIRST_PLUGIN_COMMAND_ID + 3. onCommand relies on this
        // to turn an id back into an index.
        item._cmdID = static_cast<int>(FIRST_PLUGIN_COMMAND_ID) + i;
        ::AppendMenuW(own, MF_STRING | (item._init2Check ? MF_CHECKED : MF_UNCHECKED),
                      static_cast<UINT_PTR>(item._cmdID), item._itemName);
    }
    ::DrawMenuBar(window_);
    return true;
}

HMENU HostApp::pluginsMenu() {
    return ::GetSubMenu(menuBar(), 2);
}

void HostApp::changeUiLanguage(std::string fileName) {
    // Stored before the notification, so that the option is already the new one when the module
    // reacts.
    options_.uiLanguage = std::move(fileName);
    notify(NPPN_NATIVELANGCHANGED);
}

HMENU HostApp::menuBar() const {
    return window_ != nullptr ? ::GetMenu(window_) : nullptr;
}

// What is set here lasts until the next refreshStatus, which rewrites both parts from the current
// tab.
bool HostApp::setStatusText(WPARAM part, std::wstring_view text) {
    // Its bar has two parts; the first names the tab's language, as the editor's does.
    if (part > 1) {
        return false;
    }
    // The view need not end in a NUL, which the status bar expects, hence the copy.
    const std::wstring shown(text);
    ::SendMessageW(statusBar_, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(shown.c_str()));
    return true;
}

std::wstring HostApp::statusText(int part) const {
    // The answer holds the length in its low word and the drawing style in its high word. The
    // buffer has one character more for the NUL, which is cut off afterwards.
    const LRESULT length =
        LOWORD(::SendMessageW(statusBar_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(statusBar_, SB_GETTEXTW, static_cast<WPARAM>(part),
                   reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The status bar places itself when it gets WM_SIZE, so it goes first: its new height is what the
// tab bar must leave free.
void HostApp::layout() {
    RECT client;
    ::GetClientRect(window_, &client);
    ::SendMessageW(statusBar_, WM_SIZE, 0, 0);
    RECT status;
    ::GetWindowRect(statusBar_, &status);
    ::MoveWindow(tabBar_, 0, 0, client.right, client.bottom - (status.bottom - status.top), TRUE);
}

void HostApp::notify(UINT code, BufferId idFrom) {
    // Logged before the call, so that messages the module sends while it handles the notification
    // follow it in the log.
    log_.push_back(describeNotification(code, idFrom));
    if (plugin_ != nullptr) {
        plugin_->notify(code, static_cast<UINT_PTR>(idFrom), window_);
    }
}

// Rebuilds the labels from tabs_ and marks the current one. It neither changes the current tab nor
// notifies; callers that change the tab call activate after it.
void HostApp::refreshTabBar() {
    ::SendMessageW(tabBar_, TCM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < tabs_.open.size(); ++i) {
        std::wstring label = tabLabel(tabs_.open[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = label.data();
        ::SendMessageW(tabBar_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    ::SendMessageW(tabBar_, TCM_SETCURSEL, tabs_.current, 0);
}

void HostApp::refreshStatus() {
    if (tabs_.open.empty()) {
        return;
    }
    const Tab& tab = tabs_.open[tabs_.current];
    // A silent editor still shows its languages' names.
    const EditorRelease named = options_.release == EditorRelease::Silent
                                    ? EditorRelease::BeforeEscapeSequence
                                    : options_.release;
    // A tab in a user-defined language is named first, so the built-in name is asked for with no
    // user language.
    const std::wstring name = !tab.userLanguage.empty()
                                  ? userLanguageStatus(tab.userLanguage)
                                  : editorLanguageName(named, tab.langId, L"");
    const std::wstring buffer = L"Buffer " + hex(tab.id);
    ::SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessageW(statusBar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(buffer.c_str()));
    const std::wstring title = tabLabel(tab) + L" - " + APP_NAME;
    ::SetWindowTextW(window_, title.c_str());
}

// Makes the tab current and tells the module, even if it was current before; the index must be
// valid. tabs_.current is set first, because the module may ask for the current buffer from within
// the notification and must get the new one.
void HostApp::activate(std::size_t index) {
    tabs_.current = index;
    ::SendMessageW(tabBar_, TCM_SETCURSEL, index, 0);
    refreshStatus();
    notify(NPPN_BUFFERACTIVATED, tabs_.open[index].id);
}

// Uses activate rather than switchTo, which would skip the notification if the new index equalled
// tabs_.current, as can happen once the list has been empty.
void HostApp::newTab() {
    const std::size_t index = addTab(tabs_, L"");
    refreshTabBar();
    activate(index);
}

void HostApp::openFile(const std::wstring& fileName) {
    if (fileName.empty()) {
        return;
    }
    // A name that is already open gets no second tab; its tab is switched to, and if it is the
    // current one, nothing happens.
    if (const auto open = findTabByName(tabs_, fileName)) {
        switchTo(*open);
        return;
    }
    const std::size_t index = addTab(tabs_, fileName);
    refreshTabBar();
    activate(index);
}

void HostApp::switchTo(std::size_t index) {
    if (index < tabs_.open.size() && index != tabs_.current) {
        activate(index);
    }
}

// Notifies while the tab still exists, so that the module can still ask about it. Closing the last
// tab opens an untitled one, so the list does not stay empty. NPPN_BUFFERACTIVATED follows only if
// the closed tab was the current one or the last.
void HostApp::closeTab(std::size_t index) {
    if (index >= tabs_.open.size()) {
        return;
    }
    const BufferId closing = tabs_.open[index].id;
    notify(NPPN_FILEBEFORECLOSE, closing);
    // The module ran in between; find the tab again rather than trust the index.
    const auto position = std::find_if(tabs_.open.begin(), tabs_.open.end(),
                                       [closing](const Tab& tab) { return tab.id == closing; });
    if (position == tabs_.open.end()) {
        return;
    }
    index = static_cast<std::size_t>(position - tabs_.open.begin());
    // Read before removeTab, after which the index may stand for another tab.
    const bool wasCurrent = index == tabs_.current;
    removeTab(tabs_, index);
    if (tabs_.open.empty()) {
        newTab();
        return;
    }
    refreshTabBar();
    if (wasCurrent) {
        activate(tabs_.current);
    }
}

// The name must match the menu text exactly. The function is called directly rather than through
// the menu, so a command that opens a modal dialog returns only when that is closed.
bool HostApp::runPluginCommand(const std::wstring& itemName) {
    for (int i = 0; i < commandCount_; ++i) {
        if (itemName == commands_[i]._itemName && commands_[i]._pFunc != nullptr) {
            commands_[i]._pFunc();
            return true;
        }
    }
    return false;
}

void HostApp::exit() {
    if (window_ == nullptr || shutDown_) {
        return;
    }
    // Set before the notification, so that a second call from within it, or from the window's end,
    // returns at once.
    shutDown_ = true;
    notify(NPPN_BEFORESHUTDOWN);
    ::DestroyWindow(window_);
}

BufferId HostApp::currentBufferId() {
    // 0 stands for no tab, which is the case while the module is being loaded.
    return tabs_.open.empty() ? 0 : tabs_.open[tabs_.current].id;
}

std::wstring HostApp::currentFileExtension() {
    return tabs_.open.empty() ? L"" : extensionOf(tabs_.open[tabs_.current].fileName);
}

std::wstring HostApp::currentFullPath() {
    if (tabs_.open.empty()) {
        return L"";
    }
    const Tab& tab = tabs_.open[tabs_.current];
    if (tab.fileName.empty()) {
        return tabLabel(tab);
    }
    // An untitled tab was answered with its label above. Here a failure (0) or a path too long for
    // the buffer (the size needed, at least MAX_PATH) leaves the string empty, and the name is
    // given as it was opened.
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = ::GetFullPathNameW(tab.fileName.c_str(), MAX_PATH, path.data(), nullptr);
    path.resize(length < MAX_PATH ? length : 0);
    return path.empty() ? tab.fileName : path;
}

void HostApp::setBufferLanguage(BufferId buffer, LPARAM langType) {
    Tab* tab = findTabById(tabs_, buffer);
    // The range is checked before the cast: on 64 bits, 0x1'0000'0005 would otherwise be cut to 5
    // and taken for a language. An unknown buffer or a language the release lacks changes nothing;
    // the release Current takes 95 but not its end marker 96.
    if (tab == nullptr || langType < 0 || langType > INT32_MAX ||
        !editorHasLanguage(options_.release, static_cast<std::int32_t>(langType))) {
        return;
    }
    tab->langId = static_cast<std::int32_t>(langType);
    // refreshStatus prefers a user language's name, so a leftover one would hide the language just
    // set.
    tab->userLanguage.clear();
    refreshStatus();
}

std::optional<std::int32_t> HostApp::currentLangType() {
    if (tabs_.open.empty()) {
        return std::nullopt;
    }
    return tabs_.open[tabs_.current].langId;
}

void HostApp::setCurrentText(std::string utf8) {
    if (tabs_.open.empty()) {
        return;
    }
    // Replaces the whole text, so the module gets one notification that carries both the insert
    // and the delete flag.
    tabs_.open[tabs_.current].document.text = std::move(utf8);
    log_.push_back(L"SCN_MODIFIED");
    if (plugin_ != nullptr) {
        plugin_->notifyTextModified(view_.window(), SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT);
    }
}

std::wstring HostApp::currentUserLanguage() {
    return tabs_.open.empty() ? L"" : tabs_.open[tabs_.current].userLanguage;
}

// Returns the exit code that WM_QUIT carried. GetMessageW gives 0 for that message and -1 for an
// error, which ends the loop with the exit code as it stands.
int HostApp::run() {
    MSG msg;
    while (!quit_) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) {
            break;
        }
        if (got == 0 || !dispatch(msg)) {
            quit_ = true;
            exitCode_ = static_cast<int>(msg.wParam);
        }
    }
    return exitCode_;
}

bool HostApp::runUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    return pumpMessagesUntil(done, timeoutMs, [this](MSG& msg) { return dispatch(msg); });
}

// Offers a message to the registered modeless dialogs, then to the accelerators, then to its
// window. The first taker ends it, as passing it on would handle one key press twice. It returns
// false only for WM_QUIT.
bool HostApp::dispatch(MSG& msg) {
    if (msg.message == WM_QUIT) {
        quit_ = true;
        exitCode_ = static_cast<int>(msg.wParam);
        return false;
    }
    if (routeToModelessDialog(dialogs_, msg)) {
        return true;
    }
    if (window_ != nullptr && ::TranslateAcceleratorW(window_, accelerators_.get(), &msg)) {
        return true;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

// Looks at the module's commands first, then at user-defined languages, then at the host's own
// items. Without a module commandCount_ must be 0, which makes the first range empty.
void HostApp::onCommand(UINT id) {
    if (id >= FIRST_PLUGIN_COMMAND_ID &&
        id < FIRST_PLUGIN_COMMAND_ID + static_cast<UINT>(commandCount_)) {
        if (const PluginCommand command = commands_[id - FIRST_PLUGIN_COMMAND_ID]._pFunc) {
            command();
        }
        return;
    }
    const std::size_t count = tabs_.open.size();
    if (count == 0) {
        return; // not started yet
    }
    if (const std::wstring name = userLanguageOfCommand(menuBar(), id); !name.empty()) {
        Tab& tab = tabs_.open[tabs_.current];
        tab.langId =
            USER_LANGUAGE_ID; // what the editor reports for a tab in a user-defined language
        tab.userLanguage = name;
        refreshStatus();
        return;
    }
    switch (id) {
    case ID_FILE_NEW:
        newTab();
        break;
    case ID_FILE_OPEN:
        if (const auto name = askForFileName(window_)) {
            openFile(*name);
        }
        break;
    case ID_FILE_CLOSE:
        closeTab(tabs_.current);
        break;
    case ID_FILE_EXIT:
        exit();
        break;
    case ID_WINDOW_NEXT:
        switchTo((tabs_.current + 1) % count);
        // Wraps round: with three tabs, next from 2 gives 3 % 3 = 0, and previous from 0 gives (0
        // + 3 - 1) % 3 = 2. Adding the count first keeps the unsigned value from going below zero.
        // With one tab the result is the same tab, which switchTo ignores.
        break;
    case ID_WINDOW_PREVIOUS:
        switchTo((tabs_.current + count - 1) % count);
        break;
    default:
        break;
    }
}

// Only arms the timer and returns. The steps run from WM_TIMER, so they need a running message
// loop: this host's or that of a dialog.
void HostApp::playScript(std::vector<ScriptStep> steps) {
    script_ = std::move(steps);
    nextStep_ = 0;
    finishedSteps_ = 0;
    ::SetTimer(window_, SCRIPT_TIMER_ID, USER_TIMER_MINIMUM, nullptr);
}

// Runs one step per timer message. The timer would repeat by itself, so it is stopped first and
// armed again only while steps remain.
void HostApp::playNextStep() {
    ::KillTimer(window_, SCRIPT_TIMER_ID);
    if (nextStep_ >= script_.size()) {
        return;
    }
    // The window a click, a choice or a screenshot is meant for may still be opening on a
    // loaded machine: the step waits for what it acts on, a bounded time, before that counts
    // as missing.
    if (!stepTargetPresent(script_[nextStep_])) {
        if (!waitingForTarget_) {
            waitingForTarget_ = true;
            targetWaitStart_ = ::GetTickCount();
        }
        // The unsigned difference holds even when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // is 32 ms. Once the time is up the step runs all the same, and runStep reports what is
        // missing.
        if (::GetTickCount() - targetWaitStart_ < targetWaitMs_) {
            ::SetTimer(window_, SCRIPT_TIMER_ID, TARGET_POLL_MS, nullptr);
            return;
        }
    }
    waitingForTarget_ = false;
    // Copied, and counted on, before anything runs: the step may pump messages, and the timer must
    // then find the following step, not this one again. The copy also holds if script_ is replaced
    // meanwhile.
    const ScriptStep step = script_[nextStep_++];
    // Armed before the step runs: a step that blocks in a dialog's loop lets the next one act.
    if (nextStep_ < script_.size()) {
        ::SetTimer(window_, SCRIPT_TIMER_ID,
                   step.kind == StepKind::Wait ? std::max<UINT>(step.number, USER_TIMER_MINIMUM)
                                               : USER_TIMER_MINIMUM,
                   nullptr);
    }
    runStep(step);
    // Counts steps that have returned, not a position in the script: if step 1 blocks in a dialog
    // that step 2 closes, step 1 is still unfinished while step 2 runs.
    ++finishedSteps_;
}

void HostApp::runStep(const ScriptStep& step) {
    switch (step.kind) {
    case StepKind::NewTab:
        newTab();
        break;
    case StepKind::Open:
        openFile(step.text);
        break;
    case StepKind::Switch:
        // Scripts count tabs from 1, so tab 2 is index 1.
        if (step.number > tabs_.open.size()) {
            failScript(step, L"there is no tab " + std::to_wstring(step.number));
        } else {
            switchTo(step.number - 1);
        }
        break;
    case StepKind::Close:
        closeTab(tabs_.current);
        break;
    case StepKind::Command:
        if (!runPluginCommand(step.text)) {
            failScript(step, L"the plug-in has no command \"" + step.text + L"\"");
        }
        break;
    case StepKind::Keys:
        pressKeys(step.keys);
        break;
    case StepKind::Wait:
        break;
    case StepKind::Exit:
        exit();
        break;
    case StepKind::Screenshot: {
        // Without a window title the picture is of the host's own window.
        const HWND shown = step.window.empty() ? window_ : findThreadWindowTitled(step.window);
        if (shown == nullptr) {
            failScript(step, L"no window is titled \"" + step.window + L"\"" + waitedFor());
        } else if (!saveWindowScreenshot(shown, step.text)) {
            failScript(step, L"the screenshot could not be saved to " + step.text);
        }
        break;
    }
    case StepKind::Click:
        if (!clickButton(step.text)) {
            failScript(step, L"no window has a button \"" + step.text + L"\"" + waitedFor());
        }
        break;
    case StepKind::Choose:
        if (!chooseRow(step.text)) {
            failScript(step, L"no window has a drop-down row \"" + step.text + L"\"" + waitedFor());
        }
        break;
    case StepKind::Text:
        setCurrentText(toUtf8(step.text));
        break;
    }
}

// Tells playNextStep whether to hold a step back. Only clicks, choices and screenshots of a titled
// window can be waited for; other kinds count as present and run at once.
bool HostApp::stepTargetPresent(const ScriptStep& step) const {
    switch (step.kind) {
    case StepKind::Click:
        return hasButton(step.text);
    case StepKind::Choose:
        return hasRow(step.text);
    case StepKind::Screenshot:
        return step.window.empty() || findThreadWindowTitled(step.window) != nullptr;
    default:
        return true;
    }
}

std::wstring HostApp::waitedFor() const {
    return L", waited for " + std::to_wstring(targetWaitMs_) + L" ms; the windows: " +
           threadWindowTitles();
}

void HostApp::failScript(const ScriptStep& step, const std::wstring& why) {
    log_.push_back(L"script line " + std::to_wstring(step.line) + L": " + why);
    // Moves past the last step, so that a timer already armed finds nothing to play. The exit code
    // must be set before exit, because WM_DESTROY posts it with the quit message.
    nextStep_ = script_.size();
    exitCode_ = 1;
    exit();
}

// Links the window to its host: the pointer arrives with WM_NCCREATE and is kept in the window's
// user data. Messages that come before it get the default treatment.
LRESULT CALLBACK HostApp::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* host = reinterpret_cast<HostApp*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // The last message a window gets. Clearing the handle here makes exit and the destructor
        // leave the dead window alone.
        host->window_ = nullptr;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (host->window_ == nullptr) {
        host->window_ = window; // messages sent during CreateWindowExW
    }
    return host->handle(message, wParam, lParam);
}

LRESULT HostApp::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // The module's messages are tried first. The log line is added after the answer, so whatever
    // was logged while answering stands before it.
    if (const auto answer = answerModuleMessage(*this, message, wParam, lParam)) {
        log_.push_back(describeModuleMessage(message, wParam, lParam, *answer));
        return *answer;
    }
    switch (message) {
    case WM_SIZE:
        // The first WM_SIZE can come while the window is still being made. The status bar is
        // created after the tab bar, so once it exists layout has both.
        if (statusBar_ != nullptr) {
            layout();
        }
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // The control sends this when the user picks a tab, not for TCM_SETCURSEL, so the
        // selection that activate sets does not come back here.
        if (header->hwndFrom == tabBar_ && header->code == TCN_SELCHANGE) {
            const LRESULT chosen = ::SendMessageW(tabBar_, TCM_GETCURSEL, 0, 0);
            if (chosen >= 0) {
                switchTo(static_cast<std::size_t>(chosen));
            }
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam == SCRIPT_TIMER_ID) {
            playNextStep();
        }
        return 0;
    case WM_CLOSE:
        // Goes through exit rather than the default handling, so that the module hears
        // NPPN_BEFORESHUTDOWN while the window still exists.
        exit();
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(exitCode_);
        return 0;
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

} // namespace glyphora::standin
