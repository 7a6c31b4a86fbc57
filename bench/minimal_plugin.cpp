// @file The least a plug-in can be: the host's six entry points and one command, no C++ runtime
// in use. The load-cost bench loads it beside Glyphora.dll as the floor a plug-in costs.
#include "host/plugin_interface.h"

#include <windows.h>

namespace {

void doNothing() {}

FuncItem commands[1] = {{L"Nothing", doNothing, 0, false, nullptr}};

} // namespace

extern "C" {

__declspec(dllexport) BOOL isUnicode() {
    return TRUE;
}
__declspec(dllexport) void setInfo(NppData) {}
__declspec(dllexport) const wchar_t* getName() {
    return L"Minimal";
}
__declspec(dllexport) FuncItem* getFuncsArray(int* count) {
    *count = 1;
    return commands;
}
__declspec(dllexport) void beNotified(SCNotification*) {}
__declspec(dllexport) LRESULT messageProc(UINT, WPARAM, LPARAM) {
    return TRUE;
}
}
