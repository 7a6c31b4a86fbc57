// @file The link control of the common controls as the About box uses it, with what it needs to
// work beside the host's dark-mode theming and under Wine.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace glyphora {

// Whether the process has version 6 of the common controls, the only one with the link
// control, and its class is registered.
bool linkControlAvailable();

bool isLinkControl(HWND window);

// A link control's colour answer in the host's dark mode. Wine's link control deletes the brush
// it is answered with: it gets the DC's own, a stock object nothing can delete.
INT_PTR answerLinkControlColours(HDC dc);

// The host's theming subclasses the dialog and answers the link controls' colour message before
// our procedure, with the brush it goes on using for the dialog and its other controls. Laid
// over the host's subclass, this answers for the link controls first.
void answerLinkColoursBeforeHost(HWND dialog);

// A piece of a link control's text asks its colour (NM_CUSTOMTEXT of LWS_USECUSTOMTEXT): in the
// host's dark mode its links and its other text take the host's colours.
void colourLinkPiece(const NMCUSTOMTEXT& piece);

// Before the link is destroyed: Wine's link control deletes the font it holds, and the font is
// ours, shared with the other controls and dialogs.
void takeFontBack(HWND link);

} // namespace glyphora
