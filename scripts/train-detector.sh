#!/usr/bin/env bash
# Trains the language detector's token table from the packages listed in
# ../shared/detect/training-sources.txt and writes src/detect/token_table.cpp.
# Fetches each package once into build/detect-corpus/ (reused on later runs) and labels its files.
# Measures by leaving whole sources out: five folds of packages, each scored through the tool
# built with a table learnt from the other four, whole files, their first 10 lines and 10 lines
# from the middle; then learns the committed table (from four fifths of the directories, as
# before) and scores the paste set (tests/detect/pastes, never learnt from) with it. Prints both
# tables per language.
# Not run by the test command. Running it twice writes the same bytes.
#   scripts/train-detector.sh            # fetch (if needed), measure, write the table, pastes
#   scripts/train-detector.sh --fetch    # only fetch the corpus
#   scripts/train-detector.sh --evaluate-only   # score the committed table on the pastes only
set -euo pipefail
cd "$(dirname "$0")/.."

sources=../shared/detect/training-sources.txt
if [[ ! -f $sources ]]; then
    echo "train-detector: $sources not found (the list of allowed training sources);" \
         "it lives in the shared folder beside the repository" >&2
    exit 1
fi

need=()
command -v python3 >/dev/null || need+=(python3)
command -v npm >/dev/null || need+=(npm)
command -v dpkg-deb >/dev/null || need+=(dpkg)
if ((${#need[@]})); then
    echo "train-detector: needs ${need[*]} (scripts/install-deps.sh installs the project's tools)" >&2
    exit 1
fi

cache=build/detect-corpus
mkdir -p "$cache/debian" "$cache/npm" "$cache/downloads"

fetch_debian() {
    local pkg=$1 dir="$cache/debian/$1"
    [[ -f $dir/.done ]] && return 0
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$cache/downloads" && rm -f "${pkg}"_*.deb && apt-get download -qq "$pkg") ||
        { echo "train-detector: apt-get download $pkg failed" >&2; return 1; }
    dpkg-deb -x "$cache/downloads/${pkg}"_*.deb "$dir"
    rm -f "$cache/downloads/${pkg}"_*.deb
    touch "$dir/.done"
}

fetch_npm() {
    local source=$1 name=${1%@*} dir
    dir="$cache/npm/${name//\//__}"
    [[ -f $dir/.done ]] && return 0
    rm -rf "$dir" && mkdir -p "$dir"
    local tgz
    tgz=$(cd "$cache/downloads" && npm pack --silent "$source" | tail -n 1) ||
        { echo "train-detector: npm pack $source failed" >&2; return 1; }
    tar -xzf "$cache/downloads/$tgz" -C "$dir"
    rm -f "$cache/downloads/$tgz"
    touch "$dir/.done"
}

fetched_apt_lists=no
while read -r kind source; do
    case $kind in
    debian)
        if [[ $fetched_apt_lists == no ]] && ! apt-cache show "$source" >/dev/null 2>&1; then
            apt-get update -qq
            fetched_apt_lists=yes
        fi
        fetch_debian "$source"
        ;;
    npm) fetch_npm "$source" ;;
    esac
done < <(grep -E '^(debian|npm) ' "$sources" | sort -u)

# Sources shipped as archives inside their package: unpacked once beside the package's tree.
unpack_archives() {
    local dir=$1 archive
    [[ -f $dir/.unpacked ]] && return 0
    while IFS= read -r -d '' archive; do
        case $archive in
        *.tar.xz | *.tar.gz | *.tar.bz2) tar -xf "$archive" -C "$(dirname "$archive")" ;;
        *src.zip) python3 -m zipfile -e "$archive" "$(dirname "$archive")/src" ;;
        esac
    done < <(find "$dir" \( -name '*.tar.xz' -o -name '*.tar.gz' -o -name '*.tar.bz2' \
                  -o -name 'src.zip' \) -path '*/usr/src/*' -print0 -o \
                  -name 'src.zip' -path '*/jvm/*' -print0)
    touch "$dir/.unpacked"
}
for dir in "$cache"/debian/*/; do
    unpack_archives "${dir%/}"
done

if [[ ${1:-} == --fetch ]]; then
    exit 0
fi

python3 scripts/detector/train_detector.py --sources "$sources" --corpus "$cache" \
    --out src/detect/token_table.cpp "$@"
