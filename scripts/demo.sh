#!/usr/bin/env bash
# Builds Glyphora.dll and shows it doing its job.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --demo
cmake -S . -B build/windows -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build/windows -j "$(nproc)" --target Glyphora

dll=build/windows/bin/plugins/Glyphora/Glyphora.dll
echo "Built $(realpath "$dll") ($(stat -c %s "$dll") bytes)"
tests/host/check_dll_tables.sh "$dll"
