#!/usr/bin/env bash
# Fails unless the shipped DLL is built for its CPU, imports only Windows system DLLs, exports
# exactly the host's entry points, carries its version resource and manifest, has no debug
# sections and fits its size budget.
# Usage: check_dll_tables.sh READOBJ DLL CPU   (READOBJ: LLVM's, which reads every CPU's PE files;
#        CPU: x64, x86 or arm64)
set -euo pipefail
readobj="$1"
dll="$2"
cpu="$3"
# Room for the language detector's table, which is still to come, within 600 KiB.
max_bytes=$((600 * 1024))
dump=$("$readobj" --file-headers --sections --coff-imports --coff-exports --coff-resources "$dll")
status=0
fail() {
    echo "$1"
    status=1
}

declare -A machines=([x64]=IMAGE_FILE_MACHINE_AMD64 [x86]=IMAGE_FILE_MACHINE_I386
                     [arm64]=IMAGE_FILE_MACHINE_ARM64)
machine=$(awk '/^  Machine:/ {print $2; exit}' <<<"$dump")
[[ "$machine" == "${machines[$cpu]:-none}" ]] || fail "machine $machine, not that of $cpu"

imports=$(awk '/^Import \{/ {getline; print toupper($2)}' <<<"$dump" | sort -u)
allowed='^(KERNEL32\.DLL|USER32\.DLL|GDI32\.DLL|SHELL32\.DLL|MSVCRT\.DLL|UCRTBASE\.DLL|API-MS-WIN-CRT-[A-Z0-9-]+\.DLL)$'
while read -r name; do
    [[ -z "$name" || "$name" =~ $allowed ]] || fail "unexpected import: $name"
done <<<"$imports"

# Named exports only: an address without a name is no entry point the editor can find.
exports=$(awk '/^Export \{/ {getline; getline; if ($2 != "") print $2}' <<<"$dump" | sort)
expected=$(printf '%s\n' DllMain beNotified getFuncsArray getName isUnicode messageProc setInfo | sort)
[[ "$exports" == "$expected" ]] || fail "exports differ from the entry points: $(tr '\n' ' ' <<<"$exports")"

# Resources: the version information (16) and the manifest (24), nothing else.
resource_types=$(grep -oE '^  Type: [A-Z_]+ \(ID [0-9]+\)' <<<"$dump" | grep -oE '[0-9]+' | sort -n | tr '\n' ' ')
[[ "$resource_types" == "16 24 " ]] || fail "unexpected resource types: $resource_types"

debug_sections=$(grep -oE '^    Name: \.debug_[a-z_]+' <<<"$dump" | awk '{print $2}' | tr '\n' ' ' || true)
[[ -z "$debug_sections" ]] || fail "debug sections left in the shipped DLL: $debug_sections"

size=$(stat -c %s "$dll")
[[ $size -le $max_bytes ]] || fail "$size bytes, more than the $max_bytes allowed"

echo "$cpu: $machine, $size bytes"
echo "resources: $resource_types"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
echo "exports: $(tr '\n' ' ' <<<"$exports")"
exit $status
