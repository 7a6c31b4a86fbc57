// @file Reading the start of a view's document through its messages.
#include "host/tab_text.h"

#include "core/host_protocol.h"
#include "detect/detector.h"
#include "host/host_messages.h"
#include "host/plugin_interface.h"
#include "win/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace glyphora {
namespace {

LRESULT sendToView(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(view, message, wParam, lParam);
}

// A pointer into the document where the host lends one (the editor runs the module in its own
// process); otherwise a copy of just those bytes.
std::string firstBytes(HWND view, std::size_t length) {
    const auto* lent = reinterpret_cast<const char*>(
        sendToView(view, SCI_GETRANGEPOINTER, 0, static_cast<LPARAM>(length)));
    if (lent != nullptr) {
        return std::string(lent, length);
    }
    std::string copy(length + 1, '\0');
    Sci_TextRangeFull range{0, static_cast<Sci_Position>(length), copy.data()};
    const LRESULT copied =
        sendToView(view, SCI_GETTEXTRANGEFULL, 0, reinterpret_cast<LPARAM>(&range));
    copy.resize(
        std::clamp<std::size_t>(copied > 0 ? static_cast<std::size_t>(copied) : 0, 0, length));
    return copy;
}

// The detector reads UTF-8 best; a character cut at the end becomes one replacement. The whole
// conversion is passed on: the detector cuts it to its window and so knows it was cut.
std::string utf8FromCodePage(const std::string& bytes, UINT codePage) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? bytes : toUtf8(fromCodePage(bytes, codePage));
}

std::string viewTextWindow(HWND view) {
    if (view == nullptr) {
        return {};
    }
    const LRESULT length = sendToView(view, SCI_GETLENGTH, 0, 0);
    if (length <= 0) {
        return {};
    }
    // One byte past the window tells the detector that the document goes on, so that a start
    // cut off anywhere (a long JSON array) is judged as a start.
    const std::string bytes = firstBytes(
        view, std::min<std::size_t>(static_cast<std::size_t>(length), DETECTION_BYTE_LIMIT + 1));
    const auto codePage = static_cast<UINT>(sendToView(view, SCI_GETCODEPAGE, 0, 0));
    // Code page 0 is the system's ANSI code page, as CP_ACP says it.
    return codePage == SC_CP_UTF8 ? bytes : utf8FromCodePage(bytes, codePage);
}

} // namespace

std::string currentTabTextWindow() {
    return viewTextWindow(hostCurrentView());
}

bool currentTabIsEmpty() {
    const HWND view = hostCurrentView();
    return view != nullptr && sendToView(view, SCI_GETLENGTH, 0, 0) == 0;
}

} // namespace glyphora
