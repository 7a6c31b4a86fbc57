// @file The host editor's plug-in interface as this module uses it: records, messages, notifications.
#pragma once

#include "host/host_protocol.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The three windows the host hands over; only the main window is used.
struct NppData {
    HWND _nppHandle;
    HWND _scintillaMainHandle;
    HWND _scintillaSecondHandle;
};

struct ShortcutKey {
    bool _isCtrl;
    bool _isAlt;
    bool _isShift;
    unsigned char _key;
};

using PluginCommand = void (*)();

// One Plugins-menu command; the host reads an array of these.
struct FuncItem {
    wchar_t _itemName[64];
    PluginCommand _pFunc;
    int _cmdID;
    bool _init2Check;
    ShortcutKey* _pShKey;
};

// Only the header of the host's notification record is read.
struct SCNotification {
    NMHDR nmhdr;
};

static_assert(sizeof(NppData) == 24);
static_assert(sizeof(ShortcutKey) == 4);
static_assert(offsetof(FuncItem, _itemName) == 0);
static_assert(offsetof(FuncItem, _pFunc) == 128);
static_assert(offsetof(FuncItem, _cmdID) == 136);
static_assert(offsetof(FuncItem, _init2Check) == 140);
static_assert(offsetof(FuncItem, _pShKey) == 144);
static_assert(sizeof(FuncItem) == 152);
static_assert(offsetof(NMHDR, hwndFrom) == 0);
static_assert(offsetof(NMHDR, idFrom) == 8);
static_assert(offsetof(NMHDR, code) == 16);

// The exports the host looks up by name, with C linkage and no decoration.
extern "C" {
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
BOOL isUnicode();
void setInfo(NppData data);
const wchar_t* getName();
FuncItem* getFuncsArray(int* count);
void beNotified(SCNotification* notification);
LRESULT messageProc(UINT message, WPARAM wParam, LPARAM lParam);
}
