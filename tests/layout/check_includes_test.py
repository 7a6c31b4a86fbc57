#!/usr/bin/env python3
"""Plants one break of the include rule at a time in a copy of src/ and expects the check to
name it; the untouched copy must pass. Usage: check_includes_test.py SRC_DIR"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).with_name("check_includes.py")

# (file in the copy, line planted, what the check must report)
PLANTED = [
    ("core/catalogue.h", '#include "ui/dialog_shell.h"', "core includes \"ui/dialog_shell.h"),
    ("core/clock.cpp", "#include <windows.h>", "core includes <windows.h"),
    ("core/settings.cpp", '#include "detect/anything.h"', "core includes \"detect/anything.h"),
    ("win/menu_text.cpp", '#include "host/host_messages.h"', "win includes \"host/host_messages.h"),
    ("host/host_messages.cpp", '#include "ui/dark_mode.h"', "host includes \"ui/dark_mode.h"),
    ("ui/dark_mode.cpp", '#include "plugin/ui_language.h"', "ui includes \"plugin/ui_language.h"),
    ("ui/about_box.cpp", '#include "about_box.h"', "ui includes \"about_box.h"),
    ("stray.h", "", "not in a room"),
]


def run_check(src: pathlib.Path) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


def main() -> int:
    original = pathlib.Path(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for relative, line, expected in [(None, None, None)] + PLANTED:
            copy = pathlib.Path(scratch) / "src"
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(original, copy)
            if relative is not None:
                target = copy / relative
                text = target.read_text(encoding="utf-8") if target.exists() else ""
                target.write_text(text + line + "\n", encoding="utf-8")
            result = run_check(copy)
            if relative is None:
                if result.returncode != 0:
                    failures.append(f"the untouched tree fails:\n{result.stdout}")
            elif result.returncode != 1 or expected not in result.stdout:
                failures.append(f"{relative} + {line!r}: exit {result.returncode}, "
                                f"expected a report of {expected!r}:\n{result.stdout}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"planted breaks: {len(PLANTED)} tried, {len(failures)} check failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
