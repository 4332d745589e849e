#!/bin/bash
# Checks the rules between the layers that the build alone cannot: which headers each layer may
# include, and that the window layer names nothing of the game.
#   include_rule.sh SOURCE_DIR
set -euo pipefail

root=${1:?usage: include_rule.sh SOURCE_DIR}
cd "$root"
faults=0

fault() {
    echo "include rule: $*" >&2
    faults=$((faults + 1))
}

# Quoted includes of a file, one per line.
quoted_includes() {
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

# Angle-bracket includes that come from Qt or X11.
toolkit_includes() {
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|q[a-z]|X11/|xcb/|wayland)' "$1" || true
}

# The folder a path lies in, with links and dots resolved; remembered, since every file asks for
# the same few.
declare -A canonical=()
folder_of() {
    local dir=${1%/*}
    [[ $1 == */* ]] || dir=.
    if [[ -z ${canonical[$dir]+set} ]]; then
        canonical[$dir]=$(cd "$dir" && pwd -P)
    fi
    REPLY=${canonical[$dir]}
}

# Every quoted include of FILE must name a file inside its own folder or one of the given folders,
# not in a folder below them.
includes_only_from() {
    local file=$1 name folder allowed found where
    shift
    local folders=("${file%/*}" "$@")
    local real=()
    for folder in "${folders[@]}"; do
        folder_of "$folder/."
        real+=("$REPLY")
    done
    while IFS= read -r name; do
        found=0
        for folder in "${folders[@]}"; do
            [[ -f $folder/$name ]] || continue
            folder_of "$folder/$name"
            where=$REPLY
            for allowed in "${real[@]}"; do
                [[ $where == "$allowed" ]] && found=1
            done
            break
        done
        if ((found == 0)); then
            fault "$file includes \"$name\", which its layer may not use"
        fi
    done < <(quoted_includes "$file")
}

# The rules: standard C++ only.
for file in src/rules/*.h src/rules/*.cpp; do
    [[ -z $(toolkit_includes "$file") ]] || fault "$file includes the toolkit"
    includes_only_from "$file" src/rules
done

# The window layer's public headers: no Qt type, nothing private.
for file in src/vcl/include/*.h; do
    [[ -z $(toolkit_includes "$file") ]] || fault "$file is public and includes the toolkit"
    includes_only_from "$file" src/vcl/include
done

# The window layer's core: the standard library and the layer's own headers, never a toolkit's,
# the system's or a widget set's. Standard headers are the ones named by a bare word.
for file in src/vcl/*.h src/vcl/*.cpp; do
    [[ -e $file ]] || continue
    while IFS= read -r line; do
        fault "$file is the core and includes <${line#*<}"
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" |
        grep -vE '<[a-z_]+>' || true)
    includes_only_from "$file" src/vcl/include
done

# A widget set's quoted includes that reach a header of the core beside the seam, as the compiler
# finds them: in the set's own folder first, then in the core's, then among the public headers.
# The seam (WidgetSet.h) and the public headers are the only doors into the core.
includes_private_core() {
    local file=$1 name folder
    folder_of src/vcl/.
    local core=$REPLY
    while IFS= read -r name; do
        for folder in "${file%/*}" src/vcl src/vcl/include; do
            [[ -f $folder/$name ]] || continue
            folder_of "$folder/$name"
            if [[ $REPLY == "$core" && ${name##*/} != WidgetSet.h ]]; then
                fault "$file includes \"$name\", a private header of the core"
            fi
            break
        done
    done < <(quoted_includes "$file")
}

# Each widget set: the seam, the public headers and its own, not another widget set's nor the
# core's private ones.
for folder in src/vcl/*/; do
    folder=${folder%/}
    [[ $folder == src/vcl/include || $folder == src/vcl/testing ]] && continue
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [[ -e $file ]] || continue
        includes_only_from "$file" src/vcl src/vcl/include
        includes_private_core "$file"
    done
done

# The windows and the start code: the rules, the public headers of the layer, the windows.
for file in src/board/* src/dialogs/* src/app/*; do
    [[ $file == *.h || $file == *.cpp ]] || continue
    [[ -z $(toolkit_includes "$file") ]] || fault "$file includes the toolkit"
    includes_only_from "$file" src/rules src/vcl/include src/board src/dialogs src/app
done

# Nobody outside the layer puts its private folders on an include path.
while IFS= read -r line; do
    fault "reaches into the window layer: $line"
done < <(grep -rn 'src/vcl' --include=CMakeLists.txt --exclude-dir=build --exclude-dir=.git . |
    grep -vE '^\./(src/vcl/|build)|add_subdirectory\(src/vcl\)' || true)

# The layer knows nothing of the game: no program name, no resource of the game's.
while IFS= read -r line; do
    fault "the window layer names the game: $line"
done < <(grep -rniE 'tessolvane|MAINICON|Unit[0-9]\.dfm|Form1|OpstartDlg|AboutDlg' src/vcl || true)

if ((faults > 0)); then
    echo "include rule: $faults fault(s)" >&2
    exit 1
fi
echo "include rule: every layer keeps to its own"
