// @file Scratch folders and whole-file reads for the Windows tests.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace glyphora::testing {

// A fresh, empty folder under the system temporary folder, removed with everything in it.
class ScratchDir {
  public:
    explicit ScratchDir(const std::wstring& name);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::wstring& path() const { return path_; }
    std::wstring file(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Names of the entries in the folder, "." and ".." left out, sorted.
    std::wstring listing() const;

  private:
    std::wstring path_;
};

// Names of the entries in any folder, "." and ".." left out, sorted, joined by "|".
std::wstring folderListing(const std::wstring& folder);

std::optional<std::string> readFileBytes(const std::wstring& path);
bool writeFileBytes(const std::wstring& path, const std::string& bytes);
void removeTree(const std::wstring& path);

} // namespace glyphora::testing
