#!/usr/bin/env bash
# Fuzzes the settings reader (tests/fuzz/settings_fuzzer.cpp) for SECONDS seconds, default 60.
# Builds it with clang (libFuzzer + ASan + UBSan) in its own build tree, GLYPHORA_FUZZ_BUILD,
# default build/fuzz. The seed corpus tests/fuzz/corpus/ is copied to a work corpus under the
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
cmake --build "$build" -j "$(nproc)" --target settings_fuzzer

repo=$(pwd)
build=$(cd "$build" && pwd)
work="$build/fuzz-run"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp tests/fuzz/corpus/* "$work/corpus/"

echo "Fuzzing the settings reader for ${seconds} s (log: $work/fuzz.log)"
status=0
# Run from the work dir, so that nothing libFuzzer writes can land in the repository.
(cd "$work" && "$build/settings_fuzzer" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -dict="$repo/tests/fuzz/settings.dict" \
     -artifact_prefix="$work/artifacts/" -print_final_stats=1 corpus) >"$work/fuzz.log" 2>&1 ||
    status=$?

if [[ $status -ne 0 ]] || [[ -n "$(ls -A "$work/artifacts")" ]]; then
    tail -n 60 "$work/fuzz.log"
    echo "FUZZER FINDING (exit $status); artifacts in $work/artifacts:"
    ls -l "$work/artifacts"
    echo "Reproduce: $build/settings_fuzzer $work/artifacts/<file>"
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/fuzz.log" || true
seeds=$(ls tests/fuzz/corpus | wc -l)
echo "Fuzzing found nothing; the corpus grew from $seeds to $(ls "$work/corpus" | wc -l) inputs"
