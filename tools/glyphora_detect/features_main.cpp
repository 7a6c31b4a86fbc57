// @file detect-features [--first-lines N]: for each path read from standard input, prints the
// distinct feature hashes (hex, ascending) of the file's detection window on one line, or of
// its first N lines. The trainer (scripts/detector/train_detector.py) counts these, so that it
// learns from exactly the features the detector sees.
#include "detect/detector.h"
#include "detect/features.h"
#include "detect/text_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::size_t firstLines = 0;
    if (argc == 3 && std::strcmp(argv[1], "--first-lines") == 0) {
        firstLines = static_cast<std::size_t>(std::stoul(argv[2]));
    }
    std::ios::sync_with_stdio(false);
    std::string path;
    std::vector<std::uint32_t> hashes;
    std::string out;
    while (std::getline(std::cin, path)) {
        std::ifstream file(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string_view text = glyphora::detectionWindow(bytes);
        if (firstLines > 0) {
            text = glyphora::detect::firstLines(text, firstLines);
        }
        hashes.clear();
        glyphora::detect::scanFeatures(text, [&](std::uint32_t h) { hashes.push_back(h); });
        std::sort(hashes.begin(), hashes.end());
        hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
        out.clear();
        char buffer[12];
        for (const std::uint32_t h : hashes) {
            std::snprintf(buffer, sizeof buffer, "%x ", h);
            out += buffer;
        }
        out += '\n';
        std::cout << out;
    }
    return 0;
}
