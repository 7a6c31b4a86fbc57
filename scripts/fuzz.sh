#!/usr/bin/env bash
# Fuzzes the settings reader (tests/fuzz/settings_fuzzer.cpp) and the language detector
# (tests/fuzz/detector_fuzzer.cpp) for SECONDS seconds in all, default 60, half each. The
# detector's half runs twice: first with libFuzzer's length control, which grows inputs slowly
# and keeps them to a few KB, then with it off and inputs up to the 64 KiB window and one byte
# past it, so that the linear-time check sees whole windows and texts cut by the window.
# Builds it with clang (libFuzzer + ASan + UBSan) in its own build tree, GLYPHORA_FUZZ_BUILD,
# default build/fuzz. The seeds (tests/fuzz/corpus/ for the settings reader; the detector's test
# fixtures, the paste set and tests/fuzz/detector-corpus/ for the detector) are copied to a work
# corpus under the build tree and never written; crash artifacts and the log go there too. Exits
# non-zero on any finding (crash, sanitizer report, failed check, leak, timeout, out of memory).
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

# fuzz NAME RUN WHAT SEED_DIRS SECONDS [OPTIONS...]: one fuzzer in its own work dir RUN under the
# build; SEED_DIRS is a colon-separated list, each read with its subfolders.
fuzz() {
    local name=$1 run=$2 what=$3 seeds=$4 time=$5
    shift 5
    local work="$build/$run"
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
         "$(ls "$work/corpus" | wc -l) inputs, the largest of" \
         "$(find "$work/corpus" -type f -printf '%s\n' | sort -n | tail -n 1) bytes"
}

# The time is shared: half for the settings reader, half for the language detector, whose half
# goes two thirds to short inputs and one third to long ones (each at least a second).
detector_seconds=$((seconds / 2))
long_seconds=$((detector_seconds / 3 > 0 ? detector_seconds / 3 : 1))
short_seconds=$((detector_seconds - long_seconds > 0 ? detector_seconds - long_seconds : 1))
detector_seeds=tests/detect/fixtures:tests/detect/pastes:tests/fuzz/detector-corpus
# The long run also starts from the fixtures run together to the window and one byte past it,
# made under the build tree: mutations alone take minutes to grow an input that long.
window_seed="$build/fuzz-seed-window"
rm -rf "$window_seed"
mkdir -p "$window_seed"
: >"$window_seed/fixtures"
while (($(stat -c %s "$window_seed/fixtures") < 65537)); do
    find tests/detect/fixtures -type f -exec cat {} + >>"$window_seed/fixtures"
done
truncate -s 65537 "$window_seed/fixtures"
fuzz settings_fuzzer fuzz-run "the settings reader" tests/fuzz/corpus $((seconds - seconds / 2)) \
    -dict="$repo/tests/fuzz/settings.dict"
fuzz detector_fuzzer fuzz-run-detector "the language detector" "$detector_seeds" \
    "$short_seconds" -max_len=200000
fuzz detector_fuzzer fuzz-run-detector-long "the language detector on inputs up to the window" \
    "$detector_seeds:$window_seed" "$long_seconds" -len_control=0 -max_len=65537
