// @file The stand-in host's "Open" prompt: asks for the name of a file to open in a new tab.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace glyphora::standin {

// A modal prompt over `owner`; the name typed, or nothing when cancelled or left empty.
std::optional<std::wstring> askForFileName(HWND owner);

} // namespace glyphora::standin
