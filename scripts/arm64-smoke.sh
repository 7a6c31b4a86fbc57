#!/usr/bin/env bash
# Runs the smoke suite of the ARM64 Glyphora.dll (smoke_tests.exe, with the stand-in host built
# for ARM64) under the ARM64 Wine of the arm64 chroot; it ends with "arm64: N passed, M failed".
# Usage: scripts/arm64-smoke.sh [BUILD_DIR]   (default build/windows-arm64; as root)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath --relative-to=. "${1:-build/windows-arm64}")
[[ -f $build/bin/smoke_tests.exe ]] || { echo "arm64-smoke: no $build/bin/smoke_tests.exe; build first" >&2; exit 1; }
# The worktree is /glyphora inside the chroot; the prefix is made once in the build tree.
scripts/arm64/with-arm64-chroot /glyphora/scripts/wine/with-wine "/glyphora/$build/wine-prefix" \
    /bin/sh -c "cd '/glyphora/$build/bin' && exec \"\$WINELOADER\" smoke_tests.exe"
