// @file The commands that set the current tab's language without a dialog, for a shortcut key.
#pragma once

#include <cstdint>

namespace glyphora {

// The commands for favourites cover this many places of the list.
inline constexpr std::int32_t FAVORITE_COMMANDS = 5;

// Sets the current tab to the language its text suggests, as the selection dialog would
// suggest it. With no suggestion nothing changes and the host's status bar says so; a host that
// lets no plug-in write there gets the selection dialog instead.
void applySuggestedLanguage();

// Sets the current tab to the favourite at place `slot` (1 for the first) of the list, newest
// first; nothing when there are fewer favourites.
void applyFavoriteInSlot(std::int32_t slot);

} // namespace glyphora
