#!/bin/bash
# Keen, from Debian's sgt-puzzles, built for a web page by the same emscripten as ours, at -O2
# and as one file that plays from file://, so that page_bench.py can measure it beside the game.
#
#     bench/web/peer_keen.sh [CACHE_DIR]     (build/peer-keen by default)
#
# The source comes from Debian with apt-get source, through a private copy of apt's lists in
# the cache that reads this machine's own deb lines as deb-src, so the machine's apt set-up is
# left as it is. It is built the upstream way, emcmake cmake and make, and its page is made by
# upstream's html/jspage.pl. The folder it prints holds keen.html and keen.js, all the page
# loads. A second run reuses the source and the build.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${1:-$here/../../build/peer-keen}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

need() {
    command -v "$1" > /dev/null || { echo "peer_keen.sh: $1 is missing (Debian package $2)" >&2; exit 1; }
}
need apt-get apt
need dpkg-source dpkg-dev
need emcmake emscripten
need emcc emscripten
need cmake cmake
need make make
need perl perl
[ -d /usr/share/nodejs ] || { echo "peer_keen.sh: /usr/share/nodejs is missing (Debian package nodejs)" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs

# The source, fetched once.
unpacked() {
    find "$cache/source" -mindepth 1 -maxdepth 1 -type d -name 'sgt-puzzles-*' | head -n 1
}
source_dir=
[ -d "$cache/source" ] && source_dir=$(unpacked)
if [ -z "$source_dir" ] || [ ! -f "$source_dir/keen.c" ]; then
    apt_dir=$cache/apt
    rm -rf "$apt_dir" "$cache/source" "$cache/source.part"
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/source.part"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [ -f "$f" ]; then sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"; fi
    done > "$apt_dir/sources/from-deb.list"
    for f in /etc/apt/sources.list.d/*.sources; do
        if [ -f "$f" ]; then sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources/$(basename "$f")"; fi
    done
    if [ ! -s "$apt_dir/sources/from-deb.list" ] && ! ls "$apt_dir/sources/"*.sources > /dev/null 2>&1; then
        echo "peer_keen.sh: this machine's apt has no deb lines to read the source lines from" >&2
        exit 1
    fi
    apt=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources/from-deb.list"
         -o "Dir::Etc::SourceParts=$apt_dir/sources" -o "Dir::State::Lists=$apt_dir/lists"
         -o "Dir::Cache=$apt_dir" -o "Dir::Cache::Archives=$apt_dir/archives")
    "${apt[@]}" update > "$apt_dir/update.log" 2>&1 \
        || { cat "$apt_dir/update.log" >&2; echo "peer_keen.sh: apt-get update of the source lists failed" >&2; exit 1; }
    (cd "$cache/source.part" && "${apt[@]}" source sgt-puzzles) > "$apt_dir/source.log" 2>&1 \
        || { cat "$apt_dir/source.log" >&2; echo "peer_keen.sh: apt-get source sgt-puzzles failed" >&2; exit 1; }
    mv "$cache/source.part" "$cache/source"
    source_dir=$(unpacked)
    [ -f "$source_dir/keen.c" ] || { echo "peer_keen.sh: the unpacked sgt-puzzles has no keen.c" >&2; exit 1; }
fi

# Keen alone. Upstream's emscripten set-up builds with make: ninja refuses its build files, in
# which two rules make the same tracker file for emccpre.js.
emcmake cmake -S "$source_dir" -B "$cache/build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS=-sSINGLE_FILE > "$cache/configure.log" 2>&1 \
    || { cat "$cache/configure.log" >&2; echo "peer_keen.sh: configuring sgt-puzzles for emscripten failed" >&2; exit 1; }
nice make -C "$cache/build" -j"$(nproc)" keen > "$cache/build.log" 2>&1 \
    || { tail -n 40 "$cache/build.log" >&2; echo "peer_keen.sh: building keen failed" >&2; exit 1; }

# The page, as upstream makes its pages to try the puzzles on, beside keen.js.
mkdir -p "$cache/site"
cp "$cache/build/keen.js" "$cache/site/keen.js"
(cd "$cache/site" && perl "$source_dir/html/jspage.pl" /dev/null "$source_dir/html/keen.html")
echo "$cache/site"
