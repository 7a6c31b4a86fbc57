// @file Offers the selection dialog on each newly activated buffer whose name has no extension.
#pragma once

#include "core/host_protocol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphora {

// What the watcher needs of the world; the DLL answers through the host window, tests directly.
class WatcherHost {
  public:
    virtual ~WatcherHost() = default;
    virtual bool autoShowOnNewTab() = 0;
    virtual BufferId currentBufferId() = 0;
    virtual bool currentNameHasExtension() = 0;
    virtual void showSelectionDialog() = 0;
};

enum class WatcherState { Waiting, Watching, Stopped };

struct NewTabWatcher {
    bool hostReady = false;
    bool shuttingDown = false;
    std::vector<BufferId> seenBuffers; // recording order, no id twice
};

WatcherState watcherState(const NewTabWatcher& watcher);

// Handles one notification; `idFrom` is read only for a buffer about to close.
void onHostNotification(NewTabWatcher& watcher, WatcherHost& host, std::uint32_t code,
                        BufferId idFrom);

} // namespace glyphora
