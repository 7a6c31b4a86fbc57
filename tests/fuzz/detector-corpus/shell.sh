#!/bin/sh
# Copies the day's logs to the backup disk.
set -eu

src=${1:-/var/log/harbour}
dest=/mnt/backup/$(date +%Y-%m-%d)

if [ ! -d "$src" ]; then
    echo "no such directory: $src" >&2
    exit 1
fi

mkdir -p "$dest"
for f in "$src"/*.log; do
    [ -e "$f" ] || continue
    cp -p "$f" "$dest/"
done
echo "copied to $dest"
