// @file Holds back the focus that a dialog window gives itself, so only the code's own call counts.
#pragma once

#include <windows.h>

namespace glyphora::testing {

// While it exists, a "#32770" window handling its own activation or focus (WM_ACTIVATE,
// WM_SETFOCUS) cannot move the keyboard focus: Wine's dialog manager gives the first tab stop
// the focus there by itself, also when the dialog's code never asked for it. Focus changes made
// anywhere else go through. Thread-local hooks; one at a time.
class DialogSelfFocusHeldBack {
  public:
    DialogSelfFocusHeldBack();
    ~DialogSelfFocusHeldBack();
    DialogSelfFocusHeldBack(const DialogSelfFocusHeldBack&) = delete;
    DialogSelfFocusHeldBack& operator=(const DialogSelfFocusHeldBack&) = delete;

  private:
    static LRESULT CALLBACK onCbt(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK onCall(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK onReturn(int code, WPARAM wParam, LPARAM lParam);

    HHOOK cbt_ = nullptr;
    HHOOK call_ = nullptr;
    HHOOK return_ = nullptr;
    int insideDialogFocusHandling_ = 0;
};

} // namespace glyphora::testing
