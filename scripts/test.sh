#!/usr/bin/env bash
# Builds everything and runs every test: native (ASan + UBSan), a 60 s fuzz run of the settings
# reader, and Windows (under Wine and Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

scripts/check-format.sh

cmake --preset native
cmake --build build/native -j "$jobs"
ctest --test-dir build/native --output-on-failure -j "$jobs"

# Fuzz the settings reader for 60 s (clang + libFuzzer, own tree build/fuzz); fails on a finding.
scripts/fuzz.sh 60

cmake --preset windows-x64
cmake --build build/windows -j "$jobs"
scripts/with-wine build/windows/wine-prefix \
    ctest --test-dir build/windows --output-on-failure -j "$jobs" --timeout 600

# The real editor, where ../shared/editor exists (skipped with a message otherwise).
tests/editor/run_checks.sh build/windows
