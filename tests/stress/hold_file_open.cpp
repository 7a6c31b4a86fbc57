// @file Another process that holds a file open with no sharing until it is told to let go.
// Usage: hold_file_open PATH READY_EVENT RELEASE_EVENT (the events already exist, by name).
#include "win/win32_handle.h"

#include <windows.h>

namespace {

struct EventTraits {
    using Handle = HANDLE;
    static Handle invalid() { return nullptr; }
    static void release(Handle handle) { ::CloseHandle(handle); }
};
using UniqueEvent = glyphora::UniqueHandle<EventTraits>;

constexpr DWORD LONGEST_HOLD_MS = 60'000; // a forgotten holder goes by itself

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        return 2;
    }
    const glyphora::UniqueFile file(::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const UniqueEvent ready(::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]));
    const UniqueEvent release(::OpenEventW(SYNCHRONIZE, FALSE, argv[3]));
    if (!file || !ready || !release) {
        return 1;
    }
    ::SetEvent(ready.get());
    ::WaitForSingleObject(release.get(), LONGEST_HOLD_MS);
    return 0;
}
