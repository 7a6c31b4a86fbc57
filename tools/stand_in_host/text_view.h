// @file A stand-in for the editor's text views: a window that answers the view messages the
// module sends from a document's bytes.
#pragma once

#include "stand_in_host/view_document.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

namespace glyphora::standin {

// The answer to a view message about `document`, or nothing for any other message. Without
// `lendsPointer` SCI_GETRANGEPOINTER answers null, as a host in another process must.
std::optional<LRESULT> answerViewMessage(const ViewDocument& document, bool lendsPointer,
                                         UINT message, WPARAM wParam, LPARAM lParam);

// A hidden window that answers the view messages from whatever document `current` gives at
// that moment (null: an empty one), and keeps every view message it answered.
class TextView {
  public:
    explicit TextView(std::function<const ViewDocument*()> current);
    ~TextView();
    TextView(const TextView&) = delete;
    TextView& operator=(const TextView&) = delete;

    HWND window() const { return window_; }
    bool lendsPointer = true;
    // Every view message answered, with its parameters.
    struct Request {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Request> requests;

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<const ViewDocument*()> current_;
    HWND window_ = nullptr;
};

} // namespace glyphora::standin
