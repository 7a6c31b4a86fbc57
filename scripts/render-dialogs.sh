#!/usr/bin/env bash
# Renders both dialogs under Xvfb and saves PNGs in docs/screenshots/ for people to look at.
# Usage: scripts/render-dialogs.sh [BUILD_DIR] [DPI]   (default build/windows, the prefix's DPI)
# With a DPI the dialogs are rendered at that system DPI and the files end in "-<DPI>dpi".
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/windows}
dpi=${2:-}
cmake --preset windows-x64 -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target render_dialogs

exe=$(realpath "$build/bin/render_dialogs.exe")
if [[ -n "$dpi" ]]; then
    runner=("$(realpath scripts/wine/with-dpi-prefix)" "$dpi")
    suffix="-${dpi}dpi"
else
    runner=("$(realpath scripts/wine/wine-exec)")
    suffix=""
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program writes its bitmaps into its working directory.
scripts/wine/with-wine "$build/wine-prefix" bash -c 'cd "$1" && shift && "$@"' _ \
    "$work" "${runner[@]}" "$exe"

mkdir -p docs/screenshots
for name in selection-dialog selection-dialog-dropped settings-dialog; do
    convert "$work/$name.bmp" -alpha off "docs/screenshots/$name$suffix.png"
    echo "docs/screenshots/$name$suffix.png"
done
