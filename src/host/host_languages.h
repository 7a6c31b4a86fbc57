// @file The running host's languages: the catalogue asked of it, and applying one to the tab.
#pragma once

#include "core/catalogue.h"
#include "core/opening_choice.h"

namespace glyphora {

// Rebuilds the catalogue from what the host says now, keeping every pin it still has.
void refreshCatalogueFromHost();

// The current tab's language as the host reports it, with the user-defined language's name.
TabLanguage currentTabLanguage();

// Switches the current buffer to the language another tab has, as currentTabLanguage gave it.
void applyTabLanguageToCurrentBuffer(const TabLanguage& language);

// Switches the current buffer to `entry`: a built-in language by its id, a user-defined one by
// the menu command that carries its name now. A user-defined language gone meanwhile is
// applied not at all.
void applyLanguageToCurrentBuffer(const LanguageEntry& entry);

} // namespace glyphora
