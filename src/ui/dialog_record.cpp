// @file The open dialogs' registry and the steps of a dialog's life.
#include "ui/dialog_record.h"

#include <algorithm>

namespace glyphora {
namespace {

// Few at a time (the selection dialog, the settings dialog, the About box): a list is enough.
std::vector<DialogRecord*> openRecords;

} // namespace

OpeningRequest requestOpening(DialogRecord& record) {
    if (record.window == nullptr || !::IsWindow(record.window)) {
        record.reopenWhenClosed = false;
        return OpeningRequest::MakeNew;
    }
    if (record.closing) {
        record.reopenWhenClosed = true;
        return OpeningRequest::AfterClosing;
    }
    ::SetForegroundWindow(record.window);
    return OpeningRequest::BroughtToFront;
}

void beginDialog(DialogRecord& record, HWND window, void (*favoritesChanged)()) {
    std::erase(openRecords, &record);
    record = DialogRecord{};
    record.window = window;
    record.favoritesChanged = favoritesChanged;
    refreshDialogFont();
    record.dialogFont = sharedDialogFont();
    openRecords.push_back(&record);
}

void beginClosing(DialogRecord& record, HWND window) {
    if (window == record.window) {
        record.closing = true;
    }
}

void endDialog(DialogRecord& record, HWND window) {
    if (window != record.window) {
        return;
    }
    std::erase(openRecords, &record);
    const bool reopen = record.reopenWhenClosed;
    record = DialogRecord{};
    record.reopenWhenClosed = reopen;
}

bool takeReopenRequest(DialogRecord& record) {
    if (record.window != nullptr || !record.reopenWhenClosed) {
        return false;
    }
    record.reopenWhenClosed = false;
    return true;
}

std::vector<HWND> openDialogWindows() {
    std::vector<HWND> windows;
    windows.reserve(openRecords.size());
    for (const DialogRecord* record : openRecords) {
        windows.push_back(record->window);
    }
    return windows;
}

bool isOpenDialog(HWND window) {
    return window != nullptr &&
           std::any_of(openRecords.begin(), openRecords.end(),
                       [window](const DialogRecord* record) { return record->window == window; });
}

void favoritesChangedElsewhere() {
    // Copied first: a dialog's answer may open or close another.
    const std::vector<DialogRecord*> records = openRecords;
    for (const DialogRecord* record : records) {
        if (record->favoritesChanged != nullptr && !record->closing) {
            record->favoritesChanged();
        }
    }
}

} // namespace glyphora
