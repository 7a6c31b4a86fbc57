// @file The calling thread's top-level windows and a window's children, text and class.
#include "support/thread_windows.h"

namespace glyphora::testing {
namespace {

// Collects the calling thread's top-level windows by class and title, and reads a window's
// children, text and class name. EnumThreadWindows passes each window to collectOfClass, which
// gets its Search back from the LPARAM and keeps the matches. The title overload filters that
// list, and findThreadWindow takes the first entry left or returns null.
struct Search {
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK collectOfClass(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<Search*>(searchAddress);
    if (windowClassName(window) == search.className) {
        search.found.push_back(window);
    }
    // TRUE keeps the enumeration going, so every match is collected and not just the first.
    return TRUE;
}

} // namespace

std::vector<HWND> threadWindows(const wchar_t* className) {
    Search search{className, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), collectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> threadWindows(const wchar_t* className, const wchar_t* title) {
    std::vector<HWND> found = threadWindows(className);
    std::erase_if(found, [&](HWND window) { return windowText(window) != title; });
    return found;
}

HWND findThreadWindow(const wchar_t* className, const wchar_t* title) {
    const std::vector<HWND> found = threadWindows(className, title);
    return found.empty() ? nullptr : found.front();
}

// Follows the sibling chain in Z order and doesn't descend, so grandchildren are left out.
std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

std::wstring windowText(HWND window) {
    // The extra unit is for the terminating NUL; the resize then cuts the string to what was
    // copied. "OK" gets 3 units and ends with 2.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring windowClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(window, name, 256);
    // A failed call returns 0 and so gives an empty name.
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

} // namespace glyphora::testing
