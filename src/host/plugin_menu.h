// @file Renaming one of our commands in the host's menu, keeping the shortcut the user gave it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace glyphora {

// `name` followed by whatever `current` shows from its tab on: the shortcut the host lists.
std::wstring menuTextWithShortcut(std::wstring_view name, std::wstring_view current);

// Gives the item `commandId` of `menu` (or of a submenu) the text `name`, keeping its shortcut,
// state and everything else. Does nothing for a missing menu or item.
void renameMenuCommand(HMENU menu, int commandId, std::wstring_view name);

} // namespace glyphora
