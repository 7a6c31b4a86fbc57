// @file Our dialogs in the editor's dark mode: the host themes them, the list takes its colours.
#pragma once

#include <windows.h>

namespace glyphora {

// The colours of the rows the language list paints itself.
struct ListColours {
    COLORREF rowBackground;
    COLORREF rowText;
    COLORREF selectedBackground;
    COLORREF selectedText;
    COLORREF separator;
};

// The editor's colours while its dark mode is on, the system's otherwise.
ListColours listColours();

// Asks the host whether its dark mode is on and for its colours, then lets it theme `dialog`,
// whose controls must all exist by now.
void joinHostDarkMode(HWND dialog);

// After the host switched its dark mode: the new colours, and every open dialog rethemed and
// repainted at once.
void followHostDarkMode();

} // namespace glyphora
