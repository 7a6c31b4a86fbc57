#!/usr/bin/env bash
# Renders the selection dialog under Xvfb and saves PNGs in docs/screenshots/ for people to look at.
# Usage: scripts/render-dialogs.sh [BUILD_DIR]   (default build/windows)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/windows}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build "$build" -j "$(nproc)" --target render_dialogs

exe=$(realpath "$build/bin/render_dialogs.exe")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program writes its bitmaps into its working directory.
scripts/with-wine "$build/wine-prefix" bash -c 'cd "$1" && "$2" "$3"' _ \
    "$work" "$(realpath scripts/wine-exec)" "$exe"

mkdir -p docs/screenshots
for name in selection-dialog selection-dialog-dropped; do
    convert "$work/$name.bmp" -alpha off "docs/screenshots/$name.png"
    echo "docs/screenshots/$name.png"
done
