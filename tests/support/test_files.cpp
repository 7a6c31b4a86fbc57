// @file Scratch folders and file helpers for the Windows tests.
#include "support/test_files.h"

#include <algorithm>
#include <vector>

namespace glyphora::testing {

// Makes scratch folders and reads, writes, lists and deletes files through Win32 calls. A
// ScratchDir's path joins the temporary folder, the given name and the process id, so test
// programs running side by side stay apart, but two objects alive in one process need different
// names. Whatever is already at that path is removed before the folder is created, and the
// destructor removes the tree again.
ScratchDir::ScratchDir(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + name + L"-" + std::to_wstring(::GetCurrentProcessId());
    removeTree(path_);
    ::CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchDir::~ScratchDir() {
    removeTree(path_);
}

std::wstring ScratchDir::listing() const {
    return folderListing(path_);
}

// Sorting makes the result independent of the order the file system reports: b.txt and a.txt give
// "a.txt|b.txt". The separator cannot occur in a Windows file name. An empty folder and one that
// cannot be searched both give an empty string.
std::wstring folderListing(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(name);
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    std::sort(names.begin(), names.end());
    std::wstring joined;
    for (const auto& name : names) {
        joined += (joined.empty() ? L"" : L"|") + name;
    }
    return joined;
}

// The wide sharing flags let the file be read while another handle has it open for writing. An
// empty file gives an empty string, and one that cannot be opened gives nullopt.
std::optional<std::string> readFileBytes(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with 0 bytes, which ends the loop.
    while (::ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    ::CloseHandle(file);
    return bytes;
}

// Replaces an existing file's content. Nothing is shared, so the open fails while another handle
// is using the file for reading or writing.
bool writeFileBytes(const std::wstring& path, const std::string& bytes) {
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    ::CloseHandle(file);
    return ok;
}

// Works depth first, because RemoveDirectoryW takes only empty folders. Attributes are reset
// before each deletion since a read-only entry would refuse it, and the search handle is closed
// before its folder is removed. A path that doesn't exist is simply left.
void removeTree(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") {
                removeTree(path + L"\\" + name);
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::RemoveDirectoryW(path.c_str());
}

} // namespace glyphora::testing
