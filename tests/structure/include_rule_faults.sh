#!/bin/bash
# Shows that the include rule catches what it is there to catch: each fault below is put into a
# copy of the source tree, and the rule must fail on it, naming it; the copy without a fault
# must pass.
#   include_rule_faults.sh SOURCE_DIR
set -euo pipefail

root=$(cd "${1:?usage: include_rule_faults.sh SOURCE_DIR}" && pwd)
rule=$root/tests/structure/include_rule.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# fault NAME FILE LINE EXPECTED: FILE (relative to the copy) gets LINE at its end, and the rule
# must fail with EXPECTED among what it says.
fault() {
    local name=$1 file=$2 line=$3 expected=$4 copy=$scratch/tree said
    rm -rf "$copy"
    mkdir "$copy"
    cp -r "$root/src" "$copy/src"
    mkdir -p "$(dirname "$copy/$file")"
    printf '%s\n' "$line" >>"$copy/$file"
    if said=$("$rule" "$copy" 2>&1); then
        echo "not caught: $name" >&2
        failures=$((failures + 1))
    elif [[ $said != *"$expected"* ]]; then
        echo "caught, but not named: $name; the rule said: $said" >&2
        failures=$((failures + 1))
    else
        echo "caught: $name"
    fi
}

rm -rf "$scratch/tree"
mkdir "$scratch/tree"
cp -r "$root/src" "$scratch/tree/src"
if ! "$rule" "$scratch/tree" >/dev/null 2>&1; then
    echo "the untouched copy fails the rule already" >&2
    exit 1
fi

fault "the core includes the toolkit" src/vcl/Forms.cpp '#include <QWidget>' \
    'src/vcl/Forms.cpp is the core and includes <QWidget>'
fault "the core includes a system header" src/vcl/Controls.cpp '#include <unistd.h>' \
    'src/vcl/Controls.cpp is the core and includes <unistd.h>'
fault "the core includes fontconfig" src/vcl/Graphics.cpp '#include <fontconfig/fontconfig.h>' \
    'src/vcl/Graphics.cpp is the core and includes <fontconfig/fontconfig.h>'
fault "the core includes a widget set's private header" src/vcl/Controls.cpp '#include "qt/Peer.h"' \
    'src/vcl/Controls.cpp includes "qt/Peer.h"'
fault "a widget set includes another's private header" src/vcl/other/Window.cpp \
    '#include "../qt/Peer.h"' 'src/vcl/other/Window.cpp includes "../qt/Peer.h"'
fault "a widget set includes a private header of the core" src/vcl/qt/Loops.cpp \
    '#include "Dispatch.h"' 'src/vcl/qt/Loops.cpp includes "Dispatch.h", a private header of the core'
fault "a widget set reaches a private header of the core by its path" src/vcl/win32/Keys.cpp \
    '#include "../SystemTimers.h"' \
    'src/vcl/win32/Keys.cpp includes "../SystemTimers.h", a private header of the core'
fault "a public header includes the seam" src/vcl/include/Forms.h '#include "../WidgetSet.h"' \
    'src/vcl/include/Forms.h includes "../WidgetSet.h"'

if ((failures > 0)); then
    exit 1
fi
