// @file A new tab takes the language of the tab that was current just before it, when the user
// asks for that in the settings.
#pragma once

#include "core/host_protocol.h"
#include "core/opening_choice.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphora {

// What the carrying needs of the world; the DLL answers through the host window, tests directly.
class NewTabLanguageHost {
  public:
    virtual ~NewTabLanguageHost() = default;
    virtual bool newTabsTakeSourceLanguage() = 0;
    virtual BufferId currentBufferId() = 0;
    // Never saved and without text: a tab just made, not one restored with its text.
    virtual bool currentTabIsNewAndEmpty() = 0;
    virtual TabLanguage currentTabLanguage() = 0;
    virtual void applyToCurrentTab(const TabLanguage& language) = 0;
};

struct NewTabLanguage {
    bool hostReady = false;
    std::vector<BufferId> seenBuffers; // recording order, no id twice
    // The tab that was current last and its language as last known; nothing before the first
    // activation, and once that tab is closing.
    BufferId sourceBuffer = 0;
    std::optional<TabLanguage> sourceLanguage;
};

// Handles one notification while the setting is on (it reads it afresh each time; while it is
// off nothing is recorded). An activated tab never seen before that is new and empty takes the
// source tab's language unless that is Normal text; the activated tab is the source from then on.
// A language change of the source tab is followed; `idFrom` is read for that and for a closing tab.
void onNewTabLanguageNotification(NewTabLanguage& state, NewTabLanguageHost& host,
                                  std::uint32_t code, BufferId idFrom);

} // namespace glyphora
