// @file Times the shipped DLL under Wine: the selection dialog, its languages asked of a host
// like 8.9.7 with 30 user-defined languages, against an empty-list baseline from the same shell;
// the detection of a Normal-text tab's 64 KiB against that opening; the favourite toggle against
// a full refill of the same list; setInfo against a bare LoadLibraryW; prints medians, ratios,
// the DLL's size and its imports.
#include "detect/detector.h"
#include "host/plugin_interface.h"
#include "host/plugin_state.h"
#include "support/combo_rows.h"
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "ui/dialog_shell.h"
#include "ui/selection_dialog.h"

#include "wine_timing.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace glyphora;

constexpr int RUNS = 200;

using glyphora::bench::median;
using glyphora::bench::microsecondsNow;

// A Normal-text tab of C++ code longer than the detector's window: the token table decides it,
// the slowest of the detector's paths, and the view lends its first 64 KiB and one byte more.
std::string longCppText() {
    std::string text;
    while (text.size() < 2 * DETECTION_BYTE_LIMIT) {
        text +=
            "template <typename T>\nclass Box {\npublic:\n    explicit Box(T v) : value_(v) {}\n"
            "    T get() const { return value_; }\nprivate:\n    T value_;\n};\n\n"
            "int twice(int x) { return std::max(x, 0) * 2; } // doubles\n";
    }
    return text;
}

// The selection dialog's window and its six controls, made by the same shell calls with the
// same styles and geometry, nothing put in the list and no text read.
INT_PTR CALLBACK baselineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        refreshDialogFont();
        addChildControl(dialog, 0, L"STATIC", L"Select programming language for current tab:",
                        WS_CHILD | WS_VISIBLE, 20, 20, 400, 25, 1002);
        const HWND combo =
            addChildControl(dialog, WS_EX_CLIENTEDGE, L"COMBOBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                                CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                            20, 50, 230, 200, IDC_LANG_COMBO);
        ::SendMessageW(combo, CB_SETMINVISIBLE, 10, 0);
        addChildControl(dialog, 0, L"BUTTON", L"Favorite",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 280, 40, 70, 50,
                        IDC_FAVORITE_CHECK);
        addChildControl(dialog, 0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 20, 95, 350, 20,
                        IDC_SUGGESTION_TEXT);
        addChildControl(dialog, 0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 80, 125,
                        80, 32, IDOK);
        addChildControl(dialog, 0, L"BUTTON", L"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 220,
                        125, 80, 32, IDCANCEL);
        centreDialog(dialog);
        return TRUE;
    }
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
            static_cast<UINT>(scaleForDpi(25));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            closeDialog(dialog);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// What a toggle cost before it edited rows in place: the list emptied and filled again with
// the same rows, its redraw paused meanwhile, the same row selected, then repainted.
double fullRefillUs(HWND combo) {
    const std::vector<testing::ComboRow> rows = testing::comboRows(combo);
    const LRESULT selected = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    const double start = microsecondsNow();
    ::SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const testing::ComboRow& row : rows) {
        const LRESULT index =
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text.c_str()));
        ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), row.data);
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    ::SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(combo, nullptr, TRUE);
    ::UpdateWindow(combo);
    return microsecondsNow() - start;
}

struct Row {
    const char* measure;
    double medianUs;
    const char* baseline; // what the ratio is to, or null
    double baselineUs;
};

void printRows(const std::vector<Row>& rows) {
    std::printf("%-46s %12s  %s\n", "measure", "median (us)", "ratio");
    for (const Row& row : rows) {
        if (row.baseline != nullptr) {
            std::printf("%-46s %12.1f  %.2fx %s\n", row.measure, row.medianUs,
                        row.medianUs / row.baselineUs, row.baseline);
        } else {
            std::printf("%-46s %12.1f\n", row.measure, row.medianUs);
        }
    }
}

// The imports of a loaded module, one line per DLL.
void printImports(HMODULE module) {
    auto* const base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* library =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         imports.VirtualAddress != 0 && library->Name != 0; ++library) {
        std::string names;
        int count = 0;
        for (auto* thunk =
                 reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
             thunk->u1.AddressOfData != 0; ++thunk, ++count) {
            if (count > 0) {
                names += ' ';
            }
            if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) {
                names += '#';
                names += std::to_string(IMAGE_ORDINAL(thunk->u1.Ordinal));
            } else {
                names += reinterpret_cast<const char*>(
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + thunk->u1.AddressOfData)
                        ->Name);
            }
        }
        std::printf("  %s (%d): %s\n", reinterpret_cast<const char*>(base + library->Name), count,
                    names.c_str());
    }
}

} // namespace

int main() {
    testing::StandInHost host;
    const testing::ScratchDir dir(L"glyphora-dialog-bench");
    host.configDir = dir.path();
    host.currentExtension = L".txt";
    host.document.text = longCppText();
    // Answers as 8.9.7 does, with the most user-defined languages it keeps: every opening asks
    // for each name, and the rows grow by thirty.
    std::vector<std::wstring> userLanguages;
    for (int i = 1; i <= 30; ++i) {
        userLanguages.push_back(L"User language " + std::to_wstring(i));
    }
    host.setUserLanguages(userLanguages);
    testing::writeFileBytes(dir.file(L"Glyphora.ini"),
                            "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57\r\n");
    // The baseline's shell is the linked Win32 layer: it makes windows over the same host.
    plugin.moduleInstance = ::GetModuleHandleW(nullptr);
    plugin.nppData = host.nppData();

    // setInfo on a fresh load each time, so that the catalogue is built and the file read.
    const std::wstring path = testing::shippedPluginPath();
    std::vector<double> loads;
    std::vector<double> setInfos;
    for (int run = 0; run < RUNS; ++run) {
        const double start = microsecondsNow();
        const HMODULE module = ::LoadLibraryW(path.c_str());
        const double loaded = microsecondsNow();
        const auto setInfo = reinterpret_cast<decltype(&::setInfo)>(
            reinterpret_cast<void (*)()>(::GetProcAddress(module, "setInfo")));
        if (setInfo == nullptr) {
            std::fprintf(stderr, "dialog_bench: cannot load %ls\n", path.c_str());
            return 1;
        }
        const double beforeSetInfo = microsecondsNow();
        setInfo(host.nppData());
        const double afterSetInfo = microsecondsNow();
        ::FreeLibrary(module);
        loads.push_back(loaded - start);
        setInfos.push_back(afterSetInfo - beforeSetInfo);
    }

    // The dialog and the baseline in turn, so that both see the same machine load.
    const testing::LoadedPlugin module;
    module.setInfo(host.nppData());
    std::vector<double> opens;
    std::vector<double> opensOfSetTab;
    std::vector<double> detections;
    std::vector<double> baselines;
    std::vector<double> toggles;
    std::vector<double> refills;
    for (int run = 0; run < RUNS; ++run) {
        double start = microsecondsNow();
        module.runCommand(SELECT_LANGUAGE_COMMAND);
        opens.push_back(microsecondsNow() - start);
        const HWND dialog = testing::findThreadWindow(L"#32770", L"Select Language");
        if (dialog == nullptr) {
            std::fprintf(stderr, "dialog_bench: no selection dialog\n");
            return 1;
        }
        const HWND check = ::GetDlgItem(dialog, IDC_FAVORITE_CHECK);
        const HWND combo = ::GetDlgItem(dialog, IDC_LANG_COMBO);
        for (int toggle = 0; toggle < 2; ++toggle) { // pin, then unpin
            // As a click does: the box flips its own mark, then tells the dialog.
            const LRESULT mark = ::SendMessageW(check, BM_GETCHECK, 0, 0);
            ::SendMessageW(check, BM_SETCHECK, mark == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED,
                           0);
            start = microsecondsNow();
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FAVORITE_CHECK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(check));
            // A repaint left for later is part of the toggle's cost.
            ::UpdateWindow(combo);
            toggles.push_back(microsecondsNow() - start);
            refills.push_back(fullRefillUs(combo));
        }
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        host.pumpPending(0);

        // The same text detected alone, as the opening above did it among its other work.
        const std::string_view window(host.document.text.data(), DETECTION_BYTE_LIMIT + 1);
        start = microsecondsNow();
        const Detection detected = detectLanguage(window);
        detections.push_back(microsecondsNow() - start);
        if (run == 0) {
            std::printf("the tab's text: %zu bytes of C++, detected as \"%.*s\"\n",
                        host.document.text.size(), static_cast<int>(detected.name.size()),
                        detected.name.data());
        }

        // A tab in C: its text is not read.
        host.currentLangTypeAnswer = 2;
        start = microsecondsNow();
        module.runCommand(SELECT_LANGUAGE_COMMAND);
        opensOfSetTab.push_back(microsecondsNow() - start);
        ::SendMessageW(testing::findThreadWindow(L"#32770", L"Select Language"), WM_COMMAND,
                       IDCANCEL, 0);
        host.pumpPending(0);
        host.currentLangTypeAnswer = 0;

        start = microsecondsNow();
        const HWND baseline = createDialogWindow(
            L"Baseline", WS_POPUPWINDOW | WS_DLGFRAME | DS_MODALFRAME, 390, 210, baselineProc);
        baselines.push_back(microsecondsNow() - start);
        ::SendMessageW(baseline, WM_COMMAND, IDCANCEL, 0);
        host.pumpPending(0);
    }

    std::printf("medians of %d runs each; the host answers as 8.9.7 with %zu user-defined "
                "languages\n",
                RUNS, userLanguages.size());
    const double baselineUs = median(baselines);
    const double loadUs = median(loads);
    const double refillUs = median(refills);
    const double openUs = median(opens);
    printRows({
        {"showSelectionDialog, Normal text (text detected)", openUs, "the baseline", baselineUs},
        {"showSelectionDialog, a tab in C (no text read)", median(opensOfSetTab), "the baseline",
         baselineUs},
        {"detectLanguage of the tab's 64 KiB", median(detections), "the Normal-text opening",
         openUs},
        {"baseline: same shell, six controls, no rows", baselineUs, "the baseline", baselineUs},
        {"favourite toggle (rows edited, repainted)", median(toggles), "the full refill", refillUs},
        {"full refill of the same list, repainted", refillUs, "the full refill", refillUs},
        {"setInfo (settings loaded)", median(setInfos), "LoadLibraryW", loadUs},
        {"LoadLibraryW of Glyphora.dll", loadUs, "LoadLibraryW", loadUs},
    });

    std::printf("detection / opening: %.2f %% (at most 5 %%)\n", 100 * median(detections) / openUs);

    WIN32_FILE_ATTRIBUTE_DATA file{};
    ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file);
    std::printf("Glyphora.dll: %llu bytes; imports:\n",
                (static_cast<unsigned long long>(file.nFileSizeHigh) << 32) | file.nFileSizeLow);
    printImports(module.module());
    return 0;
}
