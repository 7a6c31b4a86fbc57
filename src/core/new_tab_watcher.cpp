// @file The new-tab watcher's states and transitions.
#include "core/new_tab_watcher.h"

#include <algorithm>

namespace glyphora {
namespace {

// Recorded before the dialog opens, so a re-entrant notification sees the buffer as offered.
void offerCurrentBuffer(NewTabWatcher& watcher, WatcherHost& host, BufferId buffer) {
    // Buffers whose name has an extension are recorded too, so activating one again does not ask
    // about its name a second time.
    const bool hasExtension = host.currentNameHasExtension();
    watcher.seenBuffers.push_back(buffer);
    if (!hasExtension) {
        host.showSelectionDialog();
    }
}

bool wasSeen(const NewTabWatcher& watcher, BufferId buffer) {
    return std::find(watcher.seenBuffers.begin(), watcher.seenBuffers.end(), buffer) !=
           watcher.seenBuffers.end();
}

} // namespace

// Shutdown is tested first, so it wins over hostReady.
WatcherState watcherState(const NewTabWatcher& watcher) {
    if (watcher.shuttingDown) {
        return WatcherState::Stopped;
    }
    return watcher.hostReady ? WatcherState::Watching : WatcherState::Waiting;
}

void onHostNotification(NewTabWatcher& watcher, WatcherHost& host, std::uint32_t code,
                        BufferId idFrom) {
    // Handled ahead of the state check below, since this notification is what moves the watcher to
    // Watching, even from Stopped. The buffer already open is offered here without waiting for an
    // activation; with auto-show off it stays unrecorded.
    if (code == NPPN_READY) {
        watcher.seenBuffers.clear();
        watcher.hostReady = true;
        watcher.shuttingDown = false;
        if (host.autoShowOnNewTab()) {
            offerCurrentBuffer(watcher, host, host.currentBufferId());
        }
        return;
    }
    if (code == NPPN_BEFORESHUTDOWN) {
        watcher.shuttingDown = true;
        watcher.hostReady = false;
        return;
    }
    if (watcher.shuttingDown || !watcher.hostReady || !host.autoShowOnNewTab()) {
        return;
    }
    if (code == NPPN_BUFFERACTIVATED) {
        // The buffer is asked of the host, as idFrom is read only on closing.
        const BufferId buffer = host.currentBufferId();
        if (!wasSeen(watcher, buffer)) {
            offerCurrentBuffer(watcher, host, buffer);
        }
    } else if (code == NPPN_FILEBEFORECLOSE) {
        // Forgetting the id lets a later buffer that carries the same one be offered again.
        std::erase(watcher.seenBuffers, idFrom);
    }
}

} // namespace glyphora
