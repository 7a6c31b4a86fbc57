// @file Reading the text of a menu item by its command id.
#include "win/menu_text.h"

namespace glyphora {

std::optional<std::wstring> menuCommandText(HMENU menu, UINT commandId) {
    if (menu == nullptr || !::IsMenu(menu)) {
        return std::nullopt;
    }
    const int length = ::GetMenuStringW(menu, commandId, nullptr, 0, MF_BYCOMMAND);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetMenuStringW(menu, commandId, text.data(), length + 1, MF_BYCOMMAND);
    // The item may have changed between the two calls; a longer text would be cut.
    if (copied <= 0 || copied > length) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

} // namespace glyphora
