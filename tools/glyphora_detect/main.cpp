// @file glyphora-detect [--ranked] FILE...: prints each file's suggested language ("-" for none),
// detected from its first bytes exactly as the plug-in detects a tab's text; with --ranked, the
// suggestion and its runners-up, best first, tab-separated.
#include "detect/detector.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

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
    const bool ranked = argc > 1 && std::string_view{argv[1]} == "--ranked";
    std::string bytes;
    std::array<std::string_view, glyphora::RANKED_LANGUAGES> names;
    for (int i = ranked ? 2 : 1; i < argc; ++i) {
        std::size_t count = 0;
        if (!readStart(argv[i], bytes)) {
            std::cerr << "glyphora-detect: cannot read " << argv[i] << '\n';
        } else if (ranked) {
            count = glyphora::detectRanked(bytes, names);
        } else {
            names[0] = glyphora::detectLanguage(bytes).name;
            count = names[0].empty() ? 0 : 1;
        }
        std::cout << argv[i];
        for (std::size_t n = 0; n < count; ++n) {
            std::cout << '\t' << names[n];
        }
        std::cout << (count == 0 ? "\t-\n" : "\n");
    }
    return 0;
}
