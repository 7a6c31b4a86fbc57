// @file Every request the module makes of the host window goes through here.
#pragma once

#include "host/host_protocol.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace glyphora {

// The plug-in configuration directory, or empty when the host left it empty or cut it off
// (no terminating NUL in the buffer).
std::wstring hostPluginConfigDir();

BufferId hostCurrentBufferId();

// The current buffer's file-name extension; empty when it has none or the host did not answer.
std::wstring hostCurrentExtension();

void hostSetBufferLanguage(BufferId buffer, std::int32_t langId);

// The host passes keyboard messages to IsDialogMessage only for dialogs announced to it.
void hostAddModelessDialog(HWND dialog);
void hostRemoveModelessDialog(HWND dialog);

} // namespace glyphora
