#!/usr/bin/env bash
# Builds everything and runs every test: native (ASan + UBSan), a 60 s fuzz run of the settings
# reader, Windows x64 and x86 (under Wine and Xvfb) and ARM64 (a smoke suite in an arm64 chroot
# under qemu). JOBS=N limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=${JOBS:-$(nproc)} # JOBS=N to share the machine

scripts/check-format.sh

cmake --preset native
cmake --build build/native -j "$jobs"
ctest --test-dir build/native --output-on-failure -j "$jobs"

# Fuzz the settings reader for 60 s (clang + libFuzzer, own tree build/fuzz); fails on a finding.
scripts/fuzz.sh 60

# The whole Windows suite once per CPU that Wine here runs: x64, and x86 through WoW64 in a
# 64-bit prefix of its own, as a 64-bit Windows runs the 32-bit editor.
windows_suite() { # windows_suite PRESET BUILD_DIR
    cmake --preset "$1"
    cmake --build "$2" -j "$jobs"
    scripts/wine/with-wine "$2/wine-prefix" \
        ctest --test-dir "$2" --output-on-failure -j "$jobs" --timeout 600
}
windows_suite windows-x64 build/windows
windows_suite windows-x86 build/windows-x86

# ARM64: built with the pinned Zig toolchain; its DLL's tables and zip checked here, its smoke
# suite run by the ARM64 Wine of an arm64 chroot under qemu (made once under build/).
cmake --preset windows-arm64
cmake --build build/windows-arm64 -j "$jobs"
ctest --test-dir build/windows-arm64 --output-on-failure
scripts/arm64-smoke.sh build/windows-arm64

# The real editor, x64 and x86, where ../shared/editor exists (skipped with a message otherwise).
tests/editor/run_checks.sh build/windows
tests/editor/run_checks.sh build/windows-x86
