#!/usr/bin/env bash
# Runs every real-editor check (tests/editor/*_check.sh) against the built Glyphora.dll in the
# real editor under Wine, through ../shared/editor/rig. Skips, saying so, where that is absent.
# Usage: tests/editor/run_checks.sh [BUILD_DIR]   (default build/windows)
# The DLL's CPU picks the editor: the 64-bit one for x64, the 32-bit one for x86; there is no
# ARM64 editor here. Each check is called as: CHECK RIG_DIR DLL, with RIG set to the rig command;
# it starts and stops the editor itself and exits non-zero on a failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/windows}")
rig=$(realpath -m "$root/../shared/editor/rig")
if [[ ! -x "$rig" ]]; then
    echo "real-editor checks skipped: $rig is absent (a clone without ../shared/editor)"
    exit 0
fi
dll=$build/bin/plugins/Glyphora/Glyphora.dll
[[ -f "$dll" ]] || { echo "run_checks: no $dll; build first" >&2; exit 1; }
# The CPU field of the DLL's PE header.
case $(python3 "$root/scripts/pe/pe_header.py" machine "$dll") in
8664) arch=x64 ;;
014c) arch=x86 ;;
*) echo "real-editor checks skipped: no editor here for the CPU of $dll"; exit 0 ;;
esac

dir=$(mktemp -d)
cleanup() { "$rig" "$dir" stop >/dev/null 2>&1 || true; rm -rf "$dir"; }
trap cleanup EXIT
"$rig" "$dir" setup --arch "$arch" >/dev/null

export RIG=$rig
passed=0 failed=0
for check in "$root"/tests/editor/*_check.sh; do
    [[ -e "$check" ]] || continue
    name=$(basename "$check" .sh)
    echo "=== $name"
    began=$SECONDS
    if bash "$check" "$dir" "$dll"; then
        passed=$((passed + 1))
        echo "--- $name passed in $((SECONDS - began)) s"
    else
        failed=$((failed + 1))
        echo "--- $name FAILED after $((SECONDS - began)) s; editor log:"
        tail -n 40 "$dir/editor.log" 2>/dev/null || true
    fi
    "$rig" "$dir" stop >/dev/null 2>&1 || true
done
[[ $((passed + failed)) -gt 0 ]] && echo "real-editor checks ($arch): $passed passed, $failed failed"
[[ $failed -eq 0 ]]
