#!/usr/bin/env python3
"""Fails when a source file includes across the rooms' dependency rule.

The rooms of src/ and what each may include (besides itself):
  core    nothing else, and only the C++ standard library: no Windows header
  detect  nothing else, and only the C++ standard library
  win     core
  host    core, detect, win
  ui      core, detect, win, host
  plugin  every room
Usage: check_includes.py SRC_DIR   (prints each break; exit status 1 when there is one)
"""
import pathlib
import re
import sys

ALLOWED = {
    "core": {"core"},
    "detect": {"detect"},
    "win": {"core", "win"},
    "host": {"core", "detect", "win", "host"},
    "ui": {"core", "detect", "win", "host", "ui"},
    "plugin": {"core", "detect", "win", "host", "ui", "plugin"},
}
# The platform-free rooms take standard C++ headers only: those are named without ".h".
STANDARD_ONLY = {"core", "detect"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".cpp", ".rc"}


def breaks_in(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        room = path.relative_to(src).parts[0]
        if room not in ALLOWED:
            yield f"{path}: not in a room ({', '.join(sorted(ALLOWED))})"
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            where = f"{path}:{number}: {room} includes {kind}{name}"
            if kind == '"':
                target = name.split("/")[0] if "/" in name else None
                if target not in ALLOWED[room]:
                    yield f"{where}; {room} may include only {', '.join(sorted(ALLOWED[room]))}"
            elif room in STANDARD_ONLY and "." in name:
                yield f"{where}; {room} takes only the C++ standard library"


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1])
    if not src.is_dir():
        print(f"check_includes.py: no directory {src}", file=sys.stderr)
        return 2
    found = list(breaks_in(src))
    for line in found:
        print(line)
    print(f"include rule: {len(found)} break(s) in {src}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
