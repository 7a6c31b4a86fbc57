#!/usr/bin/env bash
# Fails when a C++ file of the repository is not as clang-format 14 (pinned: Debian's
# clang-format-14) lays it out with the repository's .clang-format; lists those files.
#   scripts/check-format.sh          # check
#   scripts/check-format.sh --fix    # rewrite them in place
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${GLYPHORA_CLANG_FORMAT:-clang-format-14}
command -v "$formatter" >/dev/null || { echo "check-format: $formatter is missing" >&2; exit 2; }
mapfile -t files < <(git ls-files -- '*.h' '*.cpp')

if [[ "${1:-}" == "--fix" ]]; then
    "$formatter" -i --style=file "${files[@]}"
    exit
fi
unformatted=()
for file in "${files[@]}"; do
    if ! "$formatter" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [[ ${#unformatted[@]} -gt 0 ]]; then
    echo "Not formatted as $formatter lays them out (scripts/check-format.sh --fix):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "format: ${#files[@]} C++ files as $formatter lays them out"
