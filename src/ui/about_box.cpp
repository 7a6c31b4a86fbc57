// @file The About box: its content text, its link callback and the task dialog found at run time.
#include "ui/about_box.h"
#include "ui/test_seams.h"

#include "core/translations.h"
#include "core/version.h"
#include "host/plugin_state.h"
#include "ui/selection_dialog.h"
#include "win/exception_barrier.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <initializer_list>
#include <string_view>

namespace glyphora {
namespace {

// The packed layout commctrl.h declares: 160 bytes with 8-byte pointers, 96 with 4-byte ones.
static_assert(sizeof(TASKDIALOGCONFIG) == (sizeof(void*) == 8 ? 160 : 96));

// L"" widens the generated narrow texts.
constexpr wchar_t VERSION[] = L"" GLYPHORA_SHORT_VERSION_TEXT;
constexpr wchar_t PROJECT_WEB_PAGE[] = L"" GLYPHORA_HOMEPAGE_TEXT;
constexpr wchar_t CONTACT_EMAIL[] = L"hello@glyphora.example.org";

constexpr std::wstring_view WEBSITE_LINK = L"website";
constexpr std::wstring_view EMAIL_LINK = L"email";

// The About box's owner, the host, while the box is open.
struct AboutBoxRun {
    HWND owner = nullptr;
    // Disabled again as the box ended, under a modal window the host opened over it.
    bool keptDisabled = false;
};

// TaskDialogIndirect's ordinal in comctl32 version 6.
constexpr WORD TASK_DIALOG_INDIRECT_ORDINAL = 345;

using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

ShellExecuteFunction shellExecute = ::ShellExecuteW;

void openTarget(const wchar_t* target) {
    shellExecute(nullptr, L"open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

// Looked up, not imported: an import would stop the module from loading in a process without
// version 6, and the host activates that version for itself, not for its plug-ins.
TaskDialogIndirectFunction findTaskDialogIndirect() {
    const HMODULE commonControls = ::GetModuleHandleW(L"comctl32.dll");
    if (commonControls == nullptr) {
        return nullptr;
    }
    // Through void(*)() so the compiler accepts the change of function type.
    return reinterpret_cast<TaskDialogIndirectFunction>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(commonControls, MAKEINTRESOURCEA(TASK_DIALOG_INDIRECT_ORDINAL))));
}

struct WindowSearch {
    HWND box;
    HWND owner;
    HWND selection;
    bool found;
};

// Whether a window of the host's own, visible and enabled, is up beside the box: a modal one,
// opened over it, runs its loop inside the box's, which cannot end before that one does.
bool hostWindowOver(HWND box, HWND owner) {
    WindowSearch search{box, owner, selectionDialogWindow(), false};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<WindowSearch*>(context);
            s.found = window != s.box && window != s.selection &&
                      ::GetWindow(window, GW_OWNER) == s.owner && ::IsWindowVisible(window) &&
                      ::IsWindowEnabled(window);
            return s.found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The box ends by a button or its close box. Under a host modal window the dialog manager
// would enable the host at once; that window found the host disabled and leaves it so.
HRESULT endUnderHostModal(HWND box, WPARAM button, AboutBoxRun& run) {
    if (run.owner == nullptr || !hostWindowOver(box, run.owner)) {
        return S_OK;
    }
    ::EndDialog(box, static_cast<INT_PTR>(button));
    ::EnableWindow(run.owner, FALSE);
    run.keptDisabled = true;
    return S_FALSE; // ended here already
}

} // namespace

void setShellExecute(ShellExecuteFunction function) {
    shellExecute = function != nullptr ? function : ::ShellExecuteW;
}

std::wstring aboutContentText() {
    // The mark-up, the addresses and the bullets are ours; only the words are translated, so
    // that no translation can break a link.
    const UiTexts& texts = uiTexts();
    std::wstring text;
    const auto line = [&text](std::initializer_list<std::wstring_view> pieces) {
        for (const std::wstring_view piece : pieces) {
            text += piece;
        }
        text += L'\n';
    };
    line({texts.versionLabel, VERSION});
    line({texts.credit});
    line({});
    line({texts.websiteLabel, L"<a href=\"website\">", PROJECT_WEB_PAGE, L"</a>"});
    line({texts.contactLabel, L"<a href=\"email\">", CONTACT_EMAIL, L"</a>"});
    line({});
    line({texts.description});
    line({});
    line({texts.featuresHeading});
    line({L"\u2022 ", texts.featureDropDown});
    line({L"\u2022 ", texts.featureAutoShow});
    line({L"\u2022 ", texts.featurePin});
    line({L"  ", texts.featurePinEviction});
    line({L"\u2022 ", texts.featureListSize});
    line({});
    line({texts.feedback});
    text += L'\n';
    return text;
}

HRESULT CALLBACK aboutBoxCallback(HWND box, UINT notification, WPARAM wParam, LPARAM lParam,
                                  LONG_PTR data) {
    // Called from the task dialog's loop inside the host: nothing may unwind through it.
    return withoutExceptions(S_OK, [&] {
        if (notification == TDN_BUTTON_CLICKED && data != 0) {
            return endUnderHostModal(box, wParam, *reinterpret_cast<AboutBoxRun*>(data));
        }
        if (notification != TDN_HYPERLINK_CLICKED || lParam == 0) {
            return S_OK;
        }
        const std::wstring_view href = reinterpret_cast<const wchar_t*>(lParam);
        if (href == WEBSITE_LINK) {
            openTarget(PROJECT_WEB_PAGE);
        } else if (href == EMAIL_LINK) {
            const std::wstring mailto = std::wstring(L"mailto:") + CONTACT_EMAIL;
            openTarget(mailto.c_str());
        }
        return S_OK;
    });
}

void showAboutBox() {
    const TaskDialogIndirectFunction taskDialogIndirect = findTaskDialogIndirect();
    if (taskDialogIndirect == nullptr) {
        return;
    }
    const std::wstring content = aboutContentText();
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = plugin.nppData._nppHandle;
    config.dwFlags = TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = uiTexts().aboutTitle;
    config.pszMainInstruction = uiTexts().aboutInstruction;
    config.pszContent = content.c_str();
    config.pfCallback = aboutBoxCallback;
    AboutBoxRun run{config.hwndParent};
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(&run);
    // A modal window of the host's own may already keep it disabled. The task dialog enables
    // its owner as it ends (Wine even then), which would free the host under that window.
    const HWND owner = config.hwndParent;
    const bool ownerWasDisabled = owner != nullptr && !::IsWindowEnabled(owner);
    taskDialogIndirect(&config, nullptr, nullptr, nullptr);
    if (owner == nullptr || !::IsWindow(owner)) {
        return;
    }
    if (ownerWasDisabled) {
        ::EnableWindow(owner, FALSE);
    } else if (run.keptDisabled) {
        // The modal window over the box has ended by now: the host is free again.
        ::EnableWindow(owner, TRUE);
    }
}

} // namespace glyphora
