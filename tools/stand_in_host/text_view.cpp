// @file The stand-in views' answers and their window.
#include "stand_in_host/text_view.h"

#include "host/plugin_interface.h"
#include "stand_in_host/host_side.h"

#include <algorithm>
#include <cstring>

namespace glyphora::standin {
namespace {

// Answers a small set of Scintilla messages from a document's bytes, through a message-only window
// that other code can send to. The window finds its TextView through its user data, asks the
// callback for the current document on every message, and passes both to answerViewMessage.
// Messages that function does not know go on to DefWindowProcW and are not recorded.
constexpr wchar_t CLASS_NAME[] = L"GlyphoraStandInView";

// The part of the document from `start` for `length` bytes, cut to its end.
std::pair<std::size_t, std::size_t> clampedRange(const std::string& text, LONG_PTR start,
                                                 LONG_PTR length) {
    // Start is limited first, so the subtraction below cannot wrap: in 10 bytes, start 7 and
    // length 5 give 7 and 3.
    const std::size_t from =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<LONG_PTR>(start, 0)), text.size());
    const std::size_t count = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<LONG_PTR>(length, 0)), text.size() - from);
    return {from, count};
}

} // namespace

std::optional<LRESULT> answerViewMessage(const ViewDocument& document, bool lendsPointer,
                                         UINT message, WPARAM wParam, LPARAM lParam) {
    const std::string& text = document.text;
    switch (message) {
    case SCI_GETLENGTH:
        return static_cast<LRESULT>(text.size());
    case SCI_GETCODEPAGE:
        return static_cast<LRESULT>(document.codePage);
    case SCI_GETRANGEPOINTER: {
        if (!lendsPointer) {
            return 0;
        }
        const auto [from, count] =
            clampedRange(text, static_cast<LONG_PTR>(wParam), static_cast<LONG_PTR>(lParam));
        // The pointer leads into the document's own string and holds only until that text changes
        // or is destroyed.
        return reinterpret_cast<LRESULT>(text.data() + from);
    }
    case SCI_GETTEXTRANGEFULL: {
        auto* range = reinterpret_cast<Sci_TextRangeFull*>(lParam);
        if (range == nullptr || range->lpstrText == nullptr) {
            return 0;
        }
        const auto [from, count] = clampedRange(text, range->cpMin, range->cpMax - range->cpMin);
        std::memcpy(range->lpstrText, text.data() + from, count);
        // The caller's buffer needs room for one byte more than the range; the returned count
        // leaves this terminator out.
        range->lpstrText[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    default:
        return std::nullopt;
    }
}

// The user data is set before the window procedure is swapped in, so windowProc finds the object
// from its first message. The window keeps this address, which is why the class cannot be copied.
TextView::TextView(std::function<const ViewDocument*()> current) : current_(std::move(current)) {
    registerPlainWindowClass(CLASS_NAME);
    window_ = ::CreateWindowExW(0, CLASS_NAME, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
}

// The default procedure is put back first, so messages sent during destruction no longer reach
// this object or its callback.
TextView::~TextView() {
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
        ::DestroyWindow(window_);
    }
}

LRESULT CALLBACK TextView::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<TextView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (view != nullptr) {
        static const ViewDocument EMPTY;
        const ViewDocument* document = view->current_();
        // An answer of 0 still counts as an answer, so it is recorded and returned; only an empty
        // optional falls through.
        if (const auto answer = answerViewMessage(document != nullptr ? *document : EMPTY,
                                                  view->lendsPointer, message, wParam, lParam)) {
            // A stored lParam may be the address of a sender's buffer, so do not follow it later.
            view->requests.push_back({message, wParam, lParam});
            return *answer;
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace glyphora::standin
