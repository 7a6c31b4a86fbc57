// @file Reading the text of a menu item by its command id.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace glyphora {

// The text of item `commandId` of `menu` or of one of its submenus, read at its own length;
// nothing when the menu is gone or holds no such item (or only an empty one).
std::optional<std::wstring> menuCommandText(HMENU menu, UINT commandId);

} // namespace glyphora
