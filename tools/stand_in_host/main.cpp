// @file stand_in_host.exe: runs the stand-in host with the plug-in beside it until it is closed.
#include "stand_in_host/host_app.h"
#include "stand_in_host/host_script.h"
#include "win/utf8_text.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace glyphora::standin;

namespace {

// Runs the program from arguments to exit code: it parses the command line, loads and checks the
// script, starts a HostApp, runs it and writes its log. Options and script are checked before the
// host is built, so a mistake in them never reaches it. Errors go through fail, which prints the
// message and gives the exit code 2; otherwise the code is what the host's run returns.
constexpr int EXIT_USAGE = 2;

// An empty file gives an empty string, which parses to a script without steps; nothing is returned
// only when the file cannot be opened.
std::optional<std::string> readFile(const std::wstring& path) {
    FILE* file = ::_wfopen(path.c_str(), L"rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.append(chunk, got);
    }
    std::fclose(file);
    return bytes;
}

// A GUI program has no console of its own; a shell that started it still shows this.
int fail(const std::wstring& message) {
    std::fputs(glyphora::toUtf8(L"stand_in_host: " + message + L"\n").c_str(), stderr);
    return EXIT_USAGE;
}

bool writeLog(const std::wstring& path, const std::vector<std::wstring>& lines) {
    FILE* file = ::_wfopen(path.c_str(), L"wb");
    if (file == nullptr) {
        return false;
    }
    for (const std::wstring& line : lines) {
        // The file is opened in binary mode, so the line end has to be written out as CRLF here.
        const std::string bytes = glyphora::toUtf8(line) + "\r\n";
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    // fclose writes out what is still buffered, so its result can show a failure that comes after
    // the last fwrite.
    return std::fclose(file) == 0;
}

// The arguments as UTF-16, whatever entry point the C runtime calls: the ARM64 toolchain's has
// no wide one.
std::vector<std::wstring> wideArguments() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return {};
    }
    // Leaves out the program name; with a count of 0 both pointers are the same and the list is
    // empty. The strings are copied before LocalFree releases the block they lie in.
    std::vector<std::wstring> all(arguments + std::min(count, 1), arguments + count);
    ::LocalFree(arguments);
    return all;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const CommandLine commandLine = parseCommandLine(wideArguments());
    if (!commandLine.error.empty()) {
        return fail(commandLine.error +
                    L"\nusage: stand_in_host [--config-dir PATH] [--script FILE] [--log FILE] "
                    L"[--ui FILE] [--editor 8.9.7|before-8.9.7|silent] [--user-language NAME]... "
                    L"[FILE...]");
    }
    Script script;
    if (!commandLine.scriptPath.empty()) {
        const auto bytes = readFile(commandLine.scriptPath);
        if (!bytes) {
            return fail(L"cannot read the script " + commandLine.scriptPath);
        }
        script = parseScript(glyphora::fromUtf8(*bytes));
        if (!script.error.empty()) {
            return fail(commandLine.scriptPath + L", " + script.error);
        }
    }

    // File names are ASCII, as the editor's localization folder has them.
    const std::string uiLanguage(commandLine.uiLanguage.begin(), commandLine.uiLanguage.end());
    // parseCommandLine lets only three values through, so the last branch means 8.9.7.
    const EditorRelease release = commandLine.editor == L"silent" ? EditorRelease::Silent
                                  : commandLine.editor == L"before-8.9.7"
                                      ? EditorRelease::BeforeEscapeSequence
                                      : EditorRelease::Current;
    HostApp host({commandLine.configDir, L"", commandLine.files, uiLanguage, release,
                  commandLine.userLanguages});
    const bool started = host.start();
    if (started && !script.steps.empty()) {
        host.playScript(std::move(script.steps));
    }
    const int code = started ? host.run() : EXIT_USAGE;
    // Written before a failed start is reported, so the log is kept in that case too.
    if (!commandLine.logPath.empty() && !writeLog(commandLine.logPath, host.log())) {
        return fail(L"cannot write the log " + commandLine.logPath);
    }
    if (!started) {
        return fail(host.log().empty() ? L"could not start" : host.log().back());
    }
    return code;
}
