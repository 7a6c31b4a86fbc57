// @file The editor's dark-mode messages, flags and colour record; free of Windows headers.
#pragma once

#include <cstdint>

namespace glyphora {

inline constexpr std::uint32_t NPPM_ISDARKMODEENABLED = 2131;
inline constexpr std::uint32_t NPPM_GETDARKMODECOLORS = 2132; // wParam record size, lParam record
inline constexpr std::uint32_t NPPM_DARKMODESUBCLASSANDTHEME = 2136; // wParam flags, lParam dialog

// Flags of NPPM_DARKMODESUBCLASSANDTHEME: once per dialog after its controls exist (in light mode
// too, so that a later switch reaches it), and on every open dialog after a switch.
inline constexpr std::uintptr_t DARK_MODE_THEME_NEW_DIALOG = 0xB;
inline constexpr std::uintptr_t DARK_MODE_FOLLOW_SWITCH = 0xC;

// Sent through beNotified when the user switches the editor's dark mode on or off.
inline constexpr std::uint32_t NPPN_DARKMODECHANGED = 1027;

// What NPPM_GETDARKMODECOLORS fills in, COLORREF values in this order. The editor's own lists
// paint their items on softerBackground in text, the selected one on hotBackground.
struct HostDarkModeColours {
    std::uint32_t background = 0;
    std::uint32_t softerBackground = 0;
    std::uint32_t hotBackground = 0;
    std::uint32_t pureBackground = 0;
    std::uint32_t errorBackground = 0;
    std::uint32_t text = 0;
    std::uint32_t darkerText = 0;
    std::uint32_t disabledText = 0;
    std::uint32_t linkText = 0;
    std::uint32_t edge = 0;
    std::uint32_t hotEdge = 0;
    std::uint32_t disabledEdge = 0;

    bool operator==(const HostDarkModeColours&) const = default;
};
// The editor refuses any other size in wParam.
inline constexpr std::uintptr_t HOST_DARK_MODE_COLOURS_SIZE = 48;
static_assert(sizeof(HostDarkModeColours) == HOST_DARK_MODE_COLOURS_SIZE);

} // namespace glyphora
