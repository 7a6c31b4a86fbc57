// @file The stand-in host's tabs: buffers with ids, file names and languages; free of Windows
// headers.
#pragma once

#include "core/host_protocol.h"
#include "stand_in_host/buffer_ids.h"
#include "stand_in_host/view_document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphora::standin {

struct Tab {
    BufferId id = 0;
    std::wstring fileName;     // empty for a fresh tab that has never been saved
    int untitledNumber = 0;    // the N of "new N" for a fresh tab
    std::int32_t langId = 0;   // "Normal text"
    std::wstring userLanguage; // the user-defined language it is in, or empty
    ViewDocument document;     // what the view shows while the tab is current
};

struct Tabs {
    std::vector<Tab> open;   // in tab-bar order
    std::size_t current = 0; // index into `open`
    std::uint64_t made = 0;  // buffers made so far; the next gets BUFFER_ID_BASE + made + 1
};

// Appends a tab and returns its index; a fresh tab gets the smallest "new N" not in use.
std::size_t addTab(Tabs& tabs, std::wstring fileName);

// Removes the tab at `index` and keeps `current` on the same tab, or, when that was the one
// removed, on the tab that took its place (the last one when it was the last).
void removeTab(Tabs& tabs, std::size_t index);

std::optional<std::size_t> findTabByName(const Tabs& tabs, const std::wstring& fileName);
Tab* findTabById(Tabs& tabs, BufferId id);

// The text on the tab: the file name, or "new N".
std::wstring tabLabel(const Tab& tab);

// From the last dot of the name's last part, dot included (".txt"); empty when there is none.
std::wstring extensionOf(const std::wstring& fileName);

} // namespace glyphora::standin
