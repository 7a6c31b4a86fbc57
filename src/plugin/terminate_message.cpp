// @file The C++ runtime's demangler, replaced by one that demangles nothing. The runtime calls
// it only to name an uncaught exception's type in the message it prints before it aborts the
// process; no exception leaves the plug-in's entry points (the exception barrier catches them
// all), and the demangler and what it pulls in are an eighth of the DLL. The message then gives
// the mangled name. This definition takes the place of the runtime's own (libstdc++'s and
// libc++abi's alike), which the link then leaves out.

#include <cstddef>

// Status -2: "not a valid mangled name", which callers answer by using the name as it is.
extern "C" char* __cxa_demangle(const char* /*mangled*/, char* /*buffer*/, std::size_t* /*length*/,
                                int* status) {
    if (status != nullptr) {
        *status = -2;
    }
    return nullptr;
}
