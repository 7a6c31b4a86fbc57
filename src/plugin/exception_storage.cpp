// @file The C++ runtime's per-thread exception state, kept in the module's own thread-local
// storage. libc++abi would allocate it behind an FlsAlloc slot with a destructor in this DLL and
// never free the slot, so a thread that had thrown would call into the unloaded DLL when it ends.
// Static TLS needs no destructor: the loader frees it with the thread, and nothing outlives the
// DLL. Linked only where the runtime is libc++; these two definitions take the place of its own.

namespace {

// The runtime's record of the exceptions a thread is handling, as the C++ ABI lays it out.
struct ExceptionGlobals {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};

thread_local constinit ExceptionGlobals exceptionGlobals{nullptr, 0};

} // namespace

extern "C" void* __cxa_get_globals() {
    return &exceptionGlobals;
}

extern "C" void* __cxa_get_globals_fast() {
    return &exceptionGlobals;
}
