// @file glyphora-detect FILE...: prints each file's suggested language ("-" for none), detected
// from its first bytes exactly as the plug-in detects a tab's text.
#include "detect/detector.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Reads one byte past the window, so that detection knows the text was cut. A path that is no
// readable file (missing, a directory, no permission) fails.
bool readStart(const char* path, std::string& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    bytes.assign(glyphora::DETECTION_BYTE_LIMIT + 1, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    bytes.resize(got);
    return !failed;
}

} // namespace

int main(int argc, char** argv) {
    std::string bytes;
    for (int i = 1; i < argc; ++i) {
        std::string_view name;
        if (readStart(argv[i], bytes)) {
            name = glyphora::detectLanguage(bytes).name;
        } else {
            std::cerr << "glyphora-detect: cannot read " << argv[i] << '\n';
        }
        std::cout << argv[i] << '\t' << (name.empty() ? std::string_view{"-"} : name) << '\n';
    }
    return 0;
}
