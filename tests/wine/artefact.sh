#!/usr/bin/env bash
# Checks the Windows game as a player receives it: one 64-bit program of windows (no console) of
# at most 1 MiB that needs no DLL beside Windows' own, carrying its icon for Explorer and its
# version for the file's properties.
#
# Usage: artefact.sh TESSOLVANE.EXE VERSION
set -euo pipefail

[ $# -eq 2 ] || {
    echo "usage: artefact.sh TESSOLVANE.EXE VERSION" >&2
    exit 2
}
exe=$1
version=$2
objdump=x86_64-w64-mingw32-objdump
faults=()

size=$(stat -c %s "$exe")
[ "$size" -le 1048576 ] || faults+=("it is $size bytes, more than 1 MiB")

headers=$("$objdump" -p "$exe")
grep -q "file format pei-x86-64" <<<"$headers" || faults+=("it is no 64-bit Windows program")
grep -Eq "^Subsystem[[:space:]]+00000002" <<<"$headers" ||
    faults+=("it is not a program of windows: $(grep '^Subsystem' <<<"$headers")")

# Windows' own libraries, as every Windows has them in its system folder. A runtime of the
# compiler's (libstdc++, libgcc, libwinpthread) would have to travel beside the program.
own="KERNEL32 USER32 GDI32 msvcrt ADVAPI32 SHELL32 COMCTL32 COMDLG32 OLE32 OLEAUT32 OLEACC UxTheme"
while read -r dll; do
    name=${dll%.dll}
    name=${name%.DLL}
    grep -qiw -- "$name" <<<"$own" || faults+=("it needs $dll, which Windows does not have")
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")

# The icon Explorer shows for the file: the group MAINICON, one 32 x 32 image in 16 colours.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if wrestool -x --type=14 --name=MAINICON "$exe" >"$work/mainicon.ico" 2>/dev/null &&
    [ -s "$work/mainicon.ico" ]; then
    images=$(icotool -l "$work/mainicon.ico")
    [ "$(wc -l <<<"$images")" -eq 1 ] && grep -q -- "--width=32 --height=32 --bit-depth=4" \
        <<<"$images" || faults+=("its icon MAINICON is not one 32x32 16-colour image: $images")
else
    faults+=("it carries no icon group MAINICON")
fi

# The version resource's texts, UTF-16 as Windows stores them.
texts=$(wrestool -x --raw --type=16 "$exe" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 2>/dev/null |
    tr -c '[:print:]' '\n' | grep -v '^$' || true)
expect_value() {
    local key=$1 value=$2
    grep -A1 -x -- "$key" <<<"$texts" | tail -n +2 | grep -qx -- "$value" ||
        faults+=("its version resource does not give $key as '$value'")
}
expect_value ProductName Tessolvane
expect_value ProductVersion "$version"
expect_value FileVersion "$version"
expect_value OriginalFilename tessolvane.exe

if [ ${#faults[@]} -gt 0 ]; then
    for fault in "${faults[@]}"; do
        echo "FAIL: $exe: $fault" >&2
    done
    exit 1
fi
echo "$exe: $size bytes; imports $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" |
    tr '\n' ' ')"
