#!/usr/bin/env bash
# Fails unless the DLL imports only Windows system DLLs and exports exactly the host's entry points.
# Usage: check_dll_tables.sh OBJDUMP DLL   (OBJDUMP: the toolchain's own, which reads its CPU)
set -euo pipefail
objdump="$1"
dll="$2"
dump=$("$objdump" -p "$dll")

imports=$(grep -E '^\s+DLL Name:' <<<"$dump" | awk '{print toupper($3)}' | sort -u)
allowed='^(KERNEL32\.DLL|USER32\.DLL|GDI32\.DLL|SHELL32\.DLL|MSVCRT\.DLL|UCRTBASE\.DLL|API-MS-WIN-CRT-[A-Z0-9-]+\.DLL)$'
status=0
while read -r name; do
    [[ -z "$name" ]] && continue
    if ! [[ "$name" =~ $allowed ]]; then
        echo "unexpected import: $name"
        status=1
    fi
done <<<"$imports"

# The export name table: lines "[ordinal] name" after "[Ordinal/Name Pointer] Table".
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | grep -E '^\s+\[' |
          awk '{print $NF}' | sort)
expected=$(printf '%s\n' beNotified getFuncsArray getName isUnicode messageProc setInfo | sort)
actual_without_dllmain=$(grep -v -x DllMain <<<"$exports" || true)
if [[ "$actual_without_dllmain" != "$expected" ]]; then
    echo "exports differ from the entry points:"
    echo "$exports"
    status=1
fi

# Resources: the version information (type 16) and the manifest (type 24), nothing else.
resource_types=$(sed -n '/The .rsrc Resource Directory section/,$p' <<<"$dump" |
                 grep -E '^0[0-9a-f]{2}   Entry: ID:' | awk '{print $4}' | tr -d ',' | sort | tr '\n' ' ')
if [[ "$resource_types" != "0x000010 0x000018 " ]]; then
    echo "unexpected resource types: $resource_types"
    status=1
fi

echo "resources: $resource_types"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
echo "exports: $(tr '\n' ' ' <<<"$exports")"
exit $status
