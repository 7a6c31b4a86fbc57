// @file The stand-in host's tabs.
#include "stand_in_host/tabs.h"

#include <algorithm>

namespace glyphora::standin {
namespace {

// Keeps the list of open tabs and the index of the current one consistent as tabs come and go. A
// tab with an empty file name is a fresh one, told apart by its number, and the lookups, labels
// and numbering all rest on that rule. Adding a tab does not make it current; the caller does that
// with the returned index.
bool untitledNumberInUse(const Tabs& tabs, int number) {
    return std::any_of(tabs.open.begin(), tabs.open.end(), [number](const Tab& tab) {
        return tab.fileName.empty() && tab.untitledNumber == number;
    });
}

} // namespace

std::size_t addTab(Tabs& tabs, std::wstring fileName) {
    Tab tab;
    // The counter never goes down here, so a closed tab's id is not given out again.
    tab.id = BUFFER_ID_BASE + ++tabs.made;
    if (fileName.empty()) {
        tab.untitledNumber = 1;
        // With "new 1" and "new 3" open, this stops at 2.
        while (untitledNumberInUse(tabs, tab.untitledNumber)) {
            ++tab.untitledNumber;
        }
    }
    tab.fileName = std::move(fileName);
    tabs.open.push_back(std::move(tab));
    return tabs.open.size() - 1;
}

void removeTab(Tabs& tabs, std::size_t index) {
    if (index >= tabs.open.size()) {
        return;
    }
    tabs.open.erase(tabs.open.begin() + static_cast<std::ptrdiff_t>(index));
    // With current at 2, removing index 0 moves it to 1, which is the same tab.
    if (tabs.current > index) {
        --tabs.current;
    }
    if (tabs.current >= tabs.open.size() && !tabs.open.empty()) {
        tabs.current = tabs.open.size() - 1;
    }
}

std::optional<std::size_t> findTabByName(const Tabs& tabs, const std::wstring& fileName) {
    for (std::size_t i = 0; i < tabs.open.size(); ++i) {
        if (!fileName.empty() && tabs.open[i].fileName == fileName) {
            return i;
        }
    }
    return std::nullopt;
}

// The pointer goes into the vector, so adding or removing a tab can invalidate it.
Tab* findTabById(Tabs& tabs, BufferId id) {
    const auto found = std::find_if(tabs.open.begin(), tabs.open.end(),
                                    [id](const Tab& tab) { return tab.id == id; });
    return found == tabs.open.end() ? nullptr : &*found;
}

std::wstring tabLabel(const Tab& tab) {
    return tab.fileName.empty() ? L"new " + std::to_wstring(tab.untitledNumber) : tab.fileName;
}

std::wstring extensionOf(const std::wstring& fileName) {
    const std::size_t lastPart = fileName.find_last_of(L"\\/");
    const std::size_t dot = fileName.find_last_of(L'.');
    // A dot in a folder name does not count: "C:\a.b\file" has none after its last separator.
    if (dot == std::wstring::npos || (lastPart != std::wstring::npos && dot < lastPart)) {
        return {};
    }
    return fileName.substr(dot);
}

} // namespace glyphora::standin
