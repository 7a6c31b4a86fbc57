#!/usr/bin/env bash
# Builds and runs the benchmarks; prints their tables. Not part of scripts/test.sh.
# Each section builds what it needs in its own build tree and prints one table: the model and
# the language detector (64 KiB windows, in bytes per second) natively, then the dialogs and the
# settings load under Wine, then the DLL's load cost for x64 and x86 (fails when over its budget).
# Extra arguments go to every Google Benchmark program, e.g. --benchmark_filter=Huge; JOBS=N
# limits the build to N parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=${JOBS:-$(nproc)} # JOBS=N to share the machine

# --- Native model benchmarks: Release, no sanitizers, build/bench ---------------------------
cmake --preset bench >/dev/null
cmake --build build/bench -j "$jobs" --target model_bench
echo
echo "== Native model benchmarks (bench/model_bench.cpp) =="
build/bench/model_bench --benchmark_counters_tabular=true "$@"
cmake --build build/bench -j "$jobs" --target detect_bench
echo
echo "== Native detector benchmarks (bench/detect_bench.cpp) =="
build/bench/detect_bench --benchmark_counters_tabular=true "$@"

# --- Wine dialog benchmarks: the shipped DLL in Release, build/bench-windows -----------------
cmake --preset bench-windows-x64 >/dev/null
cmake --build build/bench-windows -j "$jobs" --target dialog_bench
echo
echo "== Wine dialog benchmarks (bench/dialog_bench.cpp) =="
(cd build/bench-windows/bin &&
    ../../../scripts/wine/with-wine ../wine-prefix ../../../scripts/wine/wine-exec dialog_bench.exe)

# --- Wine load cost: LoadLibraryW of the shipped DLL against a minimal plug-in, per CPU ---------
for cpu in x64 x86; do
    tree=build/bench-windows
    [[ $cpu == x86 ]] && tree=build/bench-windows-x86
    cmake --preset "bench-windows-$cpu" >/dev/null
    cmake --build "$tree" -j "$jobs" --target load_bench
    echo
    echo "== Wine load cost, $cpu (bench/load_bench.cpp) =="
    (cd "$tree/bin" &&
        ../../../scripts/wine/with-wine ../wine-prefix ../../../scripts/wine/wine-exec load_bench.exe)
done
