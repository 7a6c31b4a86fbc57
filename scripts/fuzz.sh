#!/usr/bin/env bash
# Fuzzes the settings reader (tests/fuzz/settings_fuzzer.cpp) and the language detector
# (tests/fuzz/detector_fuzzer.cpp) for SECONDS seconds in all, default 60, half each.
# Builds it with clang (libFuzzer + ASan + UBSan) in its own build tree, GLYPHORA_FUZZ_BUILD,
# default build/fuzz. The seeds (tests/fuzz/corpus/ for the settings reader; the detector's test
# fixtures and tests/fuzz/detector-corpus/ for the detector) are copied to a work corpus under the
# build tree and never written; crash artifacts and the log go there too. Exits non-zero on any
# finding (crash, sanitizer report, failed check, leak, timeout, out of memory).
#   scripts/fuzz.sh          # the 60 s run of scripts/test.sh
#   scripts/fuzz.sh 3600     # a longer run
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${GLYPHORA_FUZZ_BUILD:-build/fuzz}

scripts/install-deps.sh
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target settings_fuzzer detector_fuzzer

repo=$(pwd)
build=$(cd "$build" && pwd)

# fuzz NAME WHAT SEED_DIRS SECONDS [OPTIONS...]: one fuzzer in its own work dir under the build;
# SEED_DIRS is a colon-separated list, each read with its subfolders.
fuzz() {
    local name=$1 what=$2 seeds=$3 time=$4
    shift 4
    local work="$build/fuzz-run"
    [[ $name == settings_fuzzer ]] || work="$build/fuzz-run-${name%_fuzzer}"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    local dir
    IFS=: read -ra seed_dirs <<<"$seeds"
    for dir in "${seed_dirs[@]}"; do
        # Numbered backups keep two seeds of the same name from different folders.
        find "$dir" -type f -exec cp --backup=numbered -t "$work/corpus/" {} +
    done
    local seed_count
    seed_count=$(ls "$work/corpus" | wc -l)

    echo "Fuzzing $what for ${time} s (log: $work/fuzz.log)"
    local status=0
    # Run from the work dir, so that nothing libFuzzer writes can land in the repository.
    (cd "$work" && "$build/$name" -max_total_time="$time" -timeout=10 \
         -rss_limit_mb=2048 "$@" \
         -artifact_prefix="$work/artifacts/" -print_final_stats=1 corpus) >"$work/fuzz.log" 2>&1 ||
        status=$?

    if [[ $status -ne 0 ]] || [[ -n "$(ls -A "$work/artifacts")" ]]; then
        tail -n 60 "$work/fuzz.log"
        echo "FUZZER FINDING (exit $status); artifacts in $work/artifacts:"
        ls -l "$work/artifacts"
        echo "Reproduce: $build/$name $work/artifacts/<file>"
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/fuzz.log" || true
    echo "Fuzzing found nothing; the corpus grew from $seed_count to" \
         "$(ls "$work/corpus" | wc -l) inputs"
}

# The time is shared: half for the settings reader, half for the language detector.
fuzz settings_fuzzer "the settings reader" tests/fuzz/corpus $((seconds - seconds / 2)) \
    -dict="$repo/tests/fuzz/settings.dict"
fuzz detector_fuzzer "the language detector" tests/detect/fixtures:tests/fuzz/detector-corpus \
    $((seconds / 2)) \
    -max_len=200000
