// @file The numbers of the host messages and notifications; free of Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace glyphora {

// The host's buffer id: pointer-sized, held and compared at full width.
using BufferId = std::uintptr_t;

// Messages sent to the host window.
// lParam an int the host sets to the current view: 0 the main one, 1 the second.
inline constexpr std::uint32_t NPPM_GETCURRENTSCINTILLA = 2028;
// lParam an int the host sets to the current tab's language id (15 for a user-defined one).
inline constexpr std::uint32_t NPPM_GETCURRENTLANGTYPE = 2029;
inline constexpr std::uint32_t NPPM_SETCURRENTLANGTYPE = 2030; // wParam buffer id, lParam language
inline constexpr std::uint32_t NPPM_MODELESSDIALOG =
    2036; // wParam 0 adds, 1 removes lParam's dialog
// Returns the number of user-defined languages and sets the int at lParam to the command id
// before the first one's menu command.
inline constexpr std::uint32_t NPPM_GETNBUSERLANG = 2046;
// wParam the status bar's part, lParam the text; answers TRUE when the host showed it.
inline constexpr std::uint32_t NPPM_SETSTATUSBAR = 2048;
inline constexpr std::uint32_t NPPM_GETMENUHANDLE = 2049; // wParam which menu; answers its handle
inline constexpr std::uint32_t NPPM_GETPLUGINSCONFIGDIR = 2070; // wParam length, lParam buffer
inline constexpr std::uint32_t NPPM_MENUCOMMAND = 2072;         // lParam the menu command id
inline constexpr std::uint32_t NPPM_GETCURRENTBUFFERID = 2084;
// wParam the language id, lParam a buffer or null; returns the name's length without the NUL.
// The host copies the name without a bound: the buffer must hold all of it.
inline constexpr std::uint32_t NPPM_GETLANGUAGENAME = 2107;
inline constexpr std::uint32_t NPPM_GETNATIVELANGFILENAME = 2140; // wParam size, lParam char buffer
// wParam length, lParam buffer. A tab never saved has no directory: its name holds no backslash.
inline constexpr std::uint32_t NPPM_GETFULLCURRENTPATH = 4025;
inline constexpr std::uint32_t NPPM_GETEXTPART = 4029; // wParam length, lParam buffer

// The status bar's first part, where the host names the tab's language.
inline constexpr std::uintptr_t STATUSBAR_DOC_TYPE = 0;

inline constexpr int MAIN_VIEW = 0;
inline constexpr int SECOND_VIEW = 1;

// Messages sent to a view, the editor's text control.
inline constexpr std::uint32_t SCI_GETLENGTH = 2006;        // the document's length in bytes
inline constexpr std::uint32_t SCI_GETCODEPAGE = 2137;      // SC_CP_UTF8, or the ANSI code page
inline constexpr std::uint32_t SCI_GETTEXTRANGEFULL = 2039; // lParam a Sci_TextRangeFull
// wParam the start, lParam the length; answers a pointer into the document, valid until the
// next change, or null.
inline constexpr std::uint32_t SCI_GETRANGEPOINTER = 2643;
inline constexpr std::uint32_t SC_CP_UTF8 = 65001;

// NPPM_GETMENUHANDLE's wParam for the Plugins menu and for the main menu.
inline constexpr std::uintptr_t PLUGINS_MENU = 0;
inline constexpr std::uintptr_t MAIN_MENU = 1;

inline constexpr std::uintptr_t MODELESS_DIALOG_ADD = 0;
inline constexpr std::uintptr_t MODELESS_DIALOG_REMOVE = 1;

// Length, in UTF-16 units, of the text buffers the host fills.
inline constexpr std::size_t HOST_PATH_LENGTH = 260;

// Notification codes received through beNotified.
inline constexpr std::uint32_t NPPN_READY = 1001;
inline constexpr std::uint32_t NPPN_FILEBEFORECLOSE = 1003;
inline constexpr std::uint32_t NPPN_BUFFERACTIVATED = 1010;
// A tab's language changed; idFrom the tab's buffer id.
inline constexpr std::uint32_t NPPN_LANGCHANGED = 1011;
inline constexpr std::uint32_t NPPN_BEFORESHUTDOWN = 1019;
inline constexpr std::uint32_t NPPN_NATIVELANGCHANGED = 1031; // the user chose another UI language

// A view's notification of a change to its document, hwndFrom the view; of its modification
// types only the text's insertions and deletions change what the text suggests.
inline constexpr std::uint32_t SCN_MODIFIED = 2008;
inline constexpr std::uint32_t SC_MOD_INSERTTEXT = 0x1;
inline constexpr std::uint32_t SC_MOD_DELETETEXT = 0x2;

} // namespace glyphora
