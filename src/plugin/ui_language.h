// @file Following the editor's UI language: the texts in use and our Plugins menu items.
#pragma once

namespace glyphora {

// Asks the host for its UI language, takes that translation (English when there is none), and
// renames our commands in the host's Plugins menu. Called once the host is ready and whenever
// the user picks another UI language; open dialogs take the texts the next time they open.
void followHostUiLanguage();

} // namespace glyphora
