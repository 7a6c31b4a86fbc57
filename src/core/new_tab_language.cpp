// @file Following the current tab and its language, and handing that language to a new tab.
#include "core/new_tab_language.h"

#include "core/host_catalogue.h"

#include <algorithm>

namespace glyphora {
namespace {

bool wasSeen(const NewTabLanguage& state, BufferId buffer) {
    return std::find(state.seenBuffers.begin(), state.seenBuffers.end(), buffer) !=
           state.seenBuffers.end();
}

// A language worth handing on: one the host named, other than the Normal text a new tab has.
bool carriesLanguage(const TabLanguage& language) {
    return language.langType.has_value() && !isNormalText(language) &&
           (*language.langType != USER_LANGUAGE_ID || !language.userLanguageName.empty());
}

void takeAsSource(NewTabLanguage& state, NewTabLanguageHost& host, BufferId buffer) {
    state.sourceBuffer = buffer;
    state.sourceLanguage = host.currentTabLanguage();
}

} // namespace

void onNewTabLanguageNotification(NewTabLanguage& state, NewTabLanguageHost& host,
                                  std::uint32_t code, BufferId idFrom) {
    if (code == NPPN_BEFORESHUTDOWN) {
        state.hostReady = false;
        return;
    }
    if (code != NPPN_READY && (!state.hostReady || !host.newTabsTakeSourceLanguage())) {
        return;
    }
    if (code == NPPN_READY) {
        state.hostReady = true;
        state.seenBuffers.clear();
        state.sourceLanguage.reset();
        if (!host.newTabsTakeSourceLanguage()) {
            return;
        }
        // The tab the editor starts on is no new tab of the user's.
        const BufferId buffer = host.currentBufferId();
        state.seenBuffers.push_back(buffer);
        takeAsSource(state, host, buffer);
        return;
    }
    if (code == NPPN_BUFFERACTIVATED) {
        const BufferId buffer = host.currentBufferId();
        if (!wasSeen(state, buffer)) {
            state.seenBuffers.push_back(buffer);
            if (state.sourceLanguage && carriesLanguage(*state.sourceLanguage) &&
                host.currentTabIsNewAndEmpty()) {
                host.applyToCurrentTab(*state.sourceLanguage);
            }
        }
        takeAsSource(state, host, buffer);
    } else if (code == NPPN_LANGCHANGED) {
        // Only the source tab's change counts, while it is current: the language just handed to
        // a new tab is read when that tab becomes the source.
        if (idFrom == state.sourceBuffer && host.currentBufferId() == idFrom) {
            state.sourceLanguage = host.currentTabLanguage();
        }
    } else if (code == NPPN_FILEBEFORECLOSE) {
        std::erase(state.seenBuffers, idFrom);
        // The tab the editor makes when the last one closes was opened from none.
        if (idFrom == state.sourceBuffer) {
            state.sourceLanguage.reset();
        }
    }
}

} // namespace glyphora
