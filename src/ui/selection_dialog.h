// @file The language selection dialog and its "showSelectionDialog" command.
#pragma once

#include <windows.h>

namespace glyphora {

inline constexpr int IDC_LANG_COMBO = 1001;
inline constexpr int IDC_LANG_LABEL = 1002;
inline constexpr int IDC_FAVORITE_CHECK = 1003;
inline constexpr int IDC_SUGGESTION_TEXT = 1004;
// The two-name line as links, where the common controls have the link control: each name a link
// that selects it. It stands in the line's place while it shows; the line keeps the plain text.
inline constexpr int IDC_SUGGESTION_LINKS = 1005;

// The timer by which the open dialog detects again once the tab's text has rested, and its
// delay: not at every key.
inline constexpr UINT_PTR FOLLOW_TEXT_TIMER = 1;
inline constexpr UINT FOLLOW_TEXT_DELAY_MS = 300;
// The timer after which text typed or pasted into a new tab counts as settled: only then may a
// suggestion apply itself, never to a prefix that the user is still typing on.
inline constexpr UINT_PTR SETTLED_TEXT_TIMER = 2;
inline constexpr UINT SETTLED_TEXT_DELAY_MS = 1500;

// Who asks for the dialog: the user's command, or the new-tab watcher for a new tab without an
// extension, where a suggestion may apply itself (see PluginSettings).
enum class DialogOpening { Command, NewTab };

// Opens the modeless dialog over the host window and returns once it is shown; while one is
// open it is brought to the front instead, and while one is closing a fresh one follows it.
void showSelectionDialog(DialogOpening opening = DialogOpening::Command);

// The current tab's text changed: the open dialog detects again FOLLOW_TEXT_DELAY_MS after the
// last such change, until the user has picked a row or toggled a favourite in it. On a tab never
// saved that the watcher offered, with the setting on, a language that a sign in the text names
// outright is applied SETTLED_TEXT_DELAY_MS after the last change, as OK would.
void selectionDialogTextChanged();

// Another tab became current: the open dialog starts again from its opening rules for it.
void selectionDialogTabActivated();

} // namespace glyphora
