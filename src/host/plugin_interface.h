// @file The host editor's plug-in interface as this module uses it: records, messages,
// notifications.
#pragma once

#include "core/host_protocol.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The three windows the host hands over: the main window and its two views.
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

// A position in a view's document: pointer-sized.
using Sci_Position = std::intptr_t;

// The host's notification record up to the last field read: SCN_MODIFIED's modification type.
struct SCNotification {
    NMHDR nmhdr;
    Sci_Position position;
    int ch;
    int modifiers;
    int modificationType;
};

// SCI_GETTEXTRANGEFULL's request: the bytes from cpMin to cpMax, NUL-terminated, into lpstrText.
struct Sci_TextRangeFull {
    Sci_Position cpMin;
    Sci_Position cpMax;
    char* lpstrText;
};

// The records' layouts as the host's compiler lays them out, for each pointer size we ship:
// 8 bytes (x64, ARM64) and 4 (x86).
struct HostRecordLayout {
    std::size_t nppData;
    std::size_t funcItemFunction;
    std::size_t funcItemCommandId;
    std::size_t funcItemInit2Check;
    std::size_t funcItemShortcut;
    std::size_t funcItem;
    std::size_t notificationIdFrom;
    std::size_t notificationCode;
    std::size_t notificationPosition;
    std::size_t notificationModificationType;
    std::size_t textRange;
};
inline constexpr HostRecordLayout HOST_RECORD_LAYOUT =
    sizeof(void*) == 8 ? HostRecordLayout{24, 128, 136, 140, 144, 152, 8, 16, 24, 40, 24}
                       : HostRecordLayout{12, 128, 132, 136, 140, 144, 4, 8, 12, 24, 12};
static_assert(sizeof(void*) == 8 || sizeof(void*) == 4);

static_assert(sizeof(NppData) == HOST_RECORD_LAYOUT.nppData);
static_assert(sizeof(ShortcutKey) == 4);
static_assert(offsetof(FuncItem, _itemName) == 0);
static_assert(offsetof(FuncItem, _pFunc) == HOST_RECORD_LAYOUT.funcItemFunction);
static_assert(offsetof(FuncItem, _cmdID) == HOST_RECORD_LAYOUT.funcItemCommandId);
static_assert(offsetof(FuncItem, _init2Check) == HOST_RECORD_LAYOUT.funcItemInit2Check);
static_assert(offsetof(FuncItem, _pShKey) == HOST_RECORD_LAYOUT.funcItemShortcut);
static_assert(sizeof(FuncItem) == HOST_RECORD_LAYOUT.funcItem);
static_assert(offsetof(NMHDR, hwndFrom) == 0);
static_assert(offsetof(NMHDR, idFrom) == HOST_RECORD_LAYOUT.notificationIdFrom);
static_assert(offsetof(NMHDR, code) == HOST_RECORD_LAYOUT.notificationCode);
static_assert(offsetof(SCNotification, position) == HOST_RECORD_LAYOUT.notificationPosition);
static_assert(offsetof(SCNotification, modificationType) ==
              HOST_RECORD_LAYOUT.notificationModificationType);
static_assert(sizeof(Sci_TextRangeFull) == HOST_RECORD_LAYOUT.textRange);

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
