// @file The C++ runtime's demangler, replaced by one that demangles nothing. libc++abi calls it
// only to name an uncaught exception's type in its message before it aborts the process; no
// exception leaves the plug-in's entry points (the exception barrier catches them all), and the
// demangler is a tenth of the ARM64 DLL. The message then gives the mangled name. Linked only
// where the runtime is libc++; this definition takes the place of its own.

#include <cstddef>

// Status -2: "not a valid mangled name", which callers answer by using the name as it is.
extern "C" char* __cxa_demangle(const char* /*mangled*/, char* /*buffer*/, std::size_t* /*length*/,
                                int* status) {
    if (status != nullptr) {
        *status = -2;
    }
    return nullptr;
}
