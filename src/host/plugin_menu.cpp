// @file Our command names in the host's Plugins menu.
#include "host/plugin_menu.h"

#include "win/menu_text.h"

#include <optional>

namespace glyphora {

std::wstring menuTextWithShortcut(std::wstring_view name, std::wstring_view current) {
    const std::size_t tab = current.find(L'\t');
    std::wstring text(name);
    if (tab != std::wstring_view::npos) {
        text += current.substr(tab);
    }
    return text;
}

void renameMenuCommand(HMENU menu, int commandId, std::wstring_view name) {
    // Id 0 is not one the host gave us, and by command it could match a separator.
    if (commandId == 0) {
        return;
    }
    const UINT id = static_cast<UINT>(commandId);
    const std::optional<std::wstring> current = menuCommandText(menu, id);
    if (!current) {
        return;
    }
    std::wstring text = menuTextWithShortcut(name, *current);
    // Only the text: ModifyMenuW would also reset the item's state and type.
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    item.dwTypeData = text.data();
    ::SetMenuItemInfoW(menu, id, FALSE, &item);
}

} // namespace glyphora
