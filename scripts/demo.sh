#!/usr/bin/env bash
# Builds Glyphora.dll and shows it doing its job in the stand-in host under Wine.
# Usage: scripts/demo.sh [BUILD_DIR]   (default build/windows)
#
# Without a desktop (DISPLAY unset) it plays docs/demo/session.txt on a virtual screen, saves
# screenshots as PNGs in BUILD_DIR/demo/ and prints the settings file the session leaves. With a
# desktop it opens the stand-in host there for you to use.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/windows}
scripts/install-deps.sh --demo
cmake --preset windows-x64 -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target Glyphora stand_in_host

dll=$build/bin/plugins/Glyphora/Glyphora.dll
echo "Built $(realpath "$dll") ($(stat -c %s "$dll") bytes)"
tests/plugin/check_dll_tables.sh llvm-readobj-14 "$dll" x64

host=$(realpath "$build/bin/stand_in_host.exe")
wine_exec=$(realpath scripts/wine/wine-exec)

if [[ -n "${DISPLAY:-}" ]]; then
    # A prefix of its own: here the desktop's window manager is to manage Wine's windows.
    echo "Opening the stand-in host on $DISPLAY: File > New opens a tab, Plugins > Glyphora has"
    echo "the commands; its settings go to $(realpath -m "$build/bin/plugins/Config")."
    GLYPHORA_USE_DISPLAY=1 scripts/wine/with-wine "$build/wine-prefix-desktop" bash -c '
        "$WINELOADER" reg add "HKCU\Software\Wine\X11 Driver" /v Managed /t REG_SZ \
            /d Y /f >/dev/null 2>&1
        "$1" "$2" --user-language "Markdown (preinstalled)" \
            --user-language "Markdown (preinstalled dark mode)"' _ "$wine_exec" "$host"
    exit
fi

# A fresh configuration each run, so the session starts with no favourite.
demo=$(realpath -m "$build/demo")
rm -rf "$demo"
mkdir -p "$demo"
cp docs/demo/session.txt "$demo/"
echo "Playing docs/demo/session.txt in the stand-in host under Wine (virtual screen)..."
status=0
# The host runs in $demo: its configuration directory, log and bitmaps are relative to it.
# The session takes seconds; the limit only stops a host that hangs.
scripts/wine/with-wine "$build/wine-prefix" bash -c 'cd "$1" &&
    timeout 300 "$2" "$3" --config-dir config --script session.txt --log host.log \
        --user-language "Markdown (preinstalled)" \
        --user-language "Markdown (preinstalled dark mode)" notes.txt' \
    _ "$demo" "$wine_exec" "$host" || status=$?

log=$demo/host.log
if [[ $status -ne 0 ]] || ! grep -q '^NPPM_MENUCOMMAND 46181\b' "$log" ||
   grep -q '^script line' "$log"; then
    echo "demo: the session failed (stand-in host exit code $status); its log, $log:" >&2
    cat "$log" >&2 2>/dev/null || true
    exit 1
fi

echo "Screenshots:"
for name in selection selection-dropped settings about status-bar suggestion; do
    convert "$demo/$name.bmp" -alpha off "$demo/demo-$name.png"
    rm "$demo/$name.bmp"
    echo "  $demo/demo-$name.png"
done
echo
echo "$demo/config/Glyphora.ini (CR LF line ends):"
sed 's/\r$//' "$demo/config/Glyphora.ini"
