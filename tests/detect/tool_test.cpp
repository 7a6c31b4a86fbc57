// @file Runs the built glyphora-detect on a few files, an unreadable path among them, and checks
// its lines, its message and its exit code, plain and with --ranked.
#include "detect/detector.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built tool as a child process through the shell and compares its standard output, its
// messages and its exit code with expected text. Each test hands a command line to runTool, which
// collects standard output in a ToolRun and sends standard error to a file that readAll loads
// afterwards. The plain test spells out its expected lines, while the ranked test builds them with
// rankedLine, which calls the detector in-process on the same bytes. An exit code of -1 means that
// no normal exit was seen.
struct ToolRun {
    int exitCode = -1;
    std::string out;
};

// The shell splits and expands `arguments`, so callers quote paths where needed. The redirection
// truncates errFile on every run.
ToolRun runTool(const std::string& arguments, const fs::path& errFile) {
    const std::string command =
        std::string(GLYPHORA_DETECT_TOOL) + " " + arguments + " 2>" + errFile.string();
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    // A line longer than 511 characters arrives in pieces that are simply joined. Reading to the
    // end before pclose lets the child finish writing.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.out += buffer;
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that can't be opened yields an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(DetectTool, PrintsOneLinePerFileAndExitsZero) {
    const fs::path dir = fs::temp_directory_path() / "glyphora_detect_tool_test";
    // Clears what an aborted earlier run may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script") << "#!/usr/bin/env python3\nprint('hi')\n";
    std::ofstream(dir / "data.json") << "{\"a\": [1, 2]}\n";
    std::ofstream(dir / "plain.txt") << "Dear Anna,\nthe boat is ready.\nSee you soon.\n";
    // Past the window the file says Python; the tool must read only the window.
    {
        // The inner scope closes the stream, so all bytes are on disk before the tool runs.
        std::ofstream big(dir / "big.txt");
        big << std::string(64 * 1024, ' ') << "\n#!/usr/bin/python3\nimport os\n";
    }
    const fs::path missing = dir / "missing.txt";
    const fs::path err = dir / "stderr.txt";

    const ToolRun run = runTool((dir / "script").string() + " " + (dir / "data.json").string() +
                                    " " + missing.string() + " " + (dir / "plain.txt").string() +
                                    " " + (dir / "big.txt").string() + " " + dir.string(),
                                err);

    EXPECT_EQ(run.exitCode, 0);
    // Lines follow argument order. "-" stands both for no suggestion and for an unreadable path;
    // only standard error tells them apart.
    EXPECT_EQ(run.out, (dir / "script").string() + "\tPython\n" + (dir / "data.json").string() +
                           "\tjson\n" + missing.string() + "\t-\n" + (dir / "plain.txt").string() +
                           "\t-\n" + (dir / "big.txt").string() + "\t-\n" + dir.string() + "\t-\n");
    const std::string messages = readAll(err);
    EXPECT_NE(messages.find(missing.string()), std::string::npos) << messages;
    // The newline matters: the missing file's path also begins with the directory's, so the bare
    // directory name would match that message too.
    EXPECT_NE(messages.find(dir.string() + "\n"), std::string::npos) << messages;
    fs::remove_all(dir);
}

TEST(DetectTool, NoArgumentsPrintsNothing) {
    const fs::path err = fs::temp_directory_path() / "glyphora_detect_tool_none.txt";
    const ToolRun run = runTool("", err);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    fs::remove(err);
}

// The line --ranked must print for `path`: its ranking by the detector, or "-".
std::string rankedLine(const fs::path& path) {
    std::string bytes = readAll(path);
    // The min keeps a short file from being padded with zero bytes.
    bytes.resize(std::min(bytes.size(), glyphora::DETECTION_BYTE_LIMIT + 1));
    std::array<std::string_view, glyphora::RANKED_LANGUAGES> names;
    const std::size_t count = glyphora::detectRanked(bytes, names);
    std::string line = path.string();
    for (std::size_t i = 0; i < count; ++i) {
        line += "\t" + std::string(names[i]);
    }
    // Two names give "path\tA\tB\n", none gives "path\t-\n".
    return line + (count == 0 ? "\t-\n" : "\n");
}

TEST(DetectTool, RankedPrintsTheRankingOfEachFile) {
    const fs::path dir = fs::temp_directory_path() / "glyphora_detect_tool_ranked";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script") << "#!/usr/bin/env python3\nprint('hi')\n";
    std::ofstream(dir / "plain.txt") << "Dear Anna,\nthe boat is ready.\nSee you soon.\n";
    const fs::path missing = dir / "missing.txt";
    const fs::path err = dir / "stderr.txt";
    // Pastes of languages with close neighbours, which have runners-up.
    std::vector<fs::path> files = {dir / "script", missing, dir / "plain.txt"};
    for (const char* language : {"C", "C++", "TypeScript", "Java"}) {
        for (const auto& entry :
             fs::directory_iterator(fs::path(GLYPHORA_DETECT_PASTES) / language)) {
            files.push_back(entry.path());
        }
    }
    std::string arguments = "--ranked";
    std::string expected;
    // Directory iteration order is unspecified, so arguments and expected lines are built in the
    // same pass.
    for (const fs::path& file : files) {
        arguments += " '" + file.string() + "'";
        expected += file == missing ? missing.string() + "\t-\n" : rankedLine(file);
    }

    const ToolRun run = runTool(arguments, err);

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expected);
    // These literal checks don't depend on the detector's own answer, unlike `expected`. The
    // newline right after Python also rules out a runner-up.
    EXPECT_NE(run.out.find((dir / "script").string() + "\tPython\n"), std::string::npos);
    EXPECT_NE(run.out.find((dir / "plain.txt").string() + "\t-\n"), std::string::npos);
    // Must be read before the next run, which overwrites the file.
    EXPECT_NE(readAll(err).find(missing.string()), std::string::npos);
    // Some line names a runner-up: the flag changes what is printed.
    const ToolRun plain = runTool(arguments.substr(std::string("--ranked").size()), err);
    // Both runs got the same files in the same order, so only the flag can account for a
    // difference.
    EXPECT_NE(run.out, plain.out);
    fs::remove_all(dir);
}

} // namespace
