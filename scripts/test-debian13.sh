#!/usr/bin/env bash
# Builds the game and runs its suite inside a minimal Debian 13 made by debootstrap, then installs
# the package built here into a bare Debian 13 and plays it. Needs root and the Debian mirror.
#
# Usage: scripts/test-debian13.sh BUILD_DIR   (BUILD_DIR: this machine's optimised build; its
# Debian package is the one its install tests built in BUILD_DIR/deb, or is built there now)
#
# Two roots are kept between runs under /var/cache/tessolvane (TESSOLVANE_CACHE): the bare
# debootstrap, and a copy of it with `scripts/install-deps.sh test` run inside. Each is named by a
# hash of everything that goes into it and counts only once its marker of completeness is written,
# so a changed install-deps.sh or mirror makes a new one and a broken run leaves nothing that a
# later run would trust. Every run works on a fresh overlay above a cached root: the source, the
# build tree and the installed package go into the overlay and are thrown away with it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tests/install/play_in_root.sh"

if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
    echo "usage: scripts/test-debian13.sh BUILD_DIR (a configured optimised build of this source)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "test-debian13: debootstrap, chroot and mounting need root" >&2
    exit 1
fi
for tool in debootstrap chroot Xvfb xdotool dpkg-buildpackage flock; do
    command -v "$tool" >/dev/null || {
        echo "test-debian13: '$tool' is missing; run scripts/install-deps.sh test" >&2
        exit 1
    }
done

suite=trixie
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${TESSOLVANE_CACHE:-/var/cache/tessolvane}
jobs=${TESSOLVANE_DEBIAN13_JOBS:-2}
started=$(date +%s)
mkdir -p "$cache"

# One run at a time: the cached roots are made and replaced under this lock.
exec 9>"$cache/debian13.lock"
if ! flock -n 9; then
    echo "test-debian13: waiting for another run to finish"
    flock 9
fi

run=$(mktemp -d "$cache/debian13-run.XXXXXX")
mounts=()
# The roots programs are run in, whose leftover processes go before the unmounting.
roots=()
cleanup() {
    unmount_all || true
    # Never follow a mount that is somehow still there into the host's own files.
    rm -rf --one-file-system "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "FAIL (Debian 13): $*" >&2
    exit 1
}

step() {
    echo "test-debian13: $* ($(($(date +%s) - started)) s)"
}

mount_one() {
    mount "$@"
    mounts+=("${*: -1}")
}

# What a root needs to run apt, compilers and X clients: the host's /dev, a fresh /proc and
# /sys, and the host's /tmp, so that X servers started inside and outside see each other's lock
# files and never take the same display number.
mount_system() {
    local root=$1
    roots+=("$root")
    mount_one -t proc proc "$root/proc"
    mount_one -t sysfs sysfs "$root/sys"
    mount_one --bind /dev "$root/dev"
    mount_one --bind /dev/pts "$root/dev/pts"
    # The bind above does not bring the host's /dev/shm along: without a shared-memory folder of
    # its own that everyone may write to, a compositor run as a player cannot allocate buffers.
    mount_one -t tmpfs -o mode=1777 shm "$root/dev/shm"
    if [ -n "${2:-}" ]; then
        mount_one --bind /tmp "$root/tmp"
    fi
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

# The processes running inside a root: what the tests started there and left to end by itself,
# such as a session bus, may outlive them by a moment.
processes_in() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$1" ] && echo "${p#/proc/}"
    done
    return 0
}

# Ends what still runs inside the roots mounted for this run, then unmounts everything, last
# mounted first. Fails if something stays mounted.
unmount_all() {
    local i n root pids status=0
    for root in "${roots[@]}"; do
        for n in $(seq 50); do
            pids=$(processes_in "$root")
            [ -z "$pids" ] && break
            [ "$n" -eq 20 ] && kill $pids 2>/dev/null
            [ "$n" -eq 40 ] && kill -KILL $pids 2>/dev/null
            sleep 0.1
        done
    done
    roots=()
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        if ! umount "${mounts[i]}" 2>/dev/null && ! umount -l "${mounts[i]}"; then
            echo "test-debian13: could not unmount ${mounts[i]}" >&2
            status=1
        fi
    done
    mounts=()
    return "$status"
}

# Removes the directories matching a pattern other than the one to keep; a killed run may have
# left mounts inside them, which go first.
drop_stale() {
    local keep=$1 pattern=$2 dir mnt
    for dir in $pattern; do
        [ -e "$dir" ] && [ "$dir" != "$keep" ] || continue
        while read -r mnt; do
            umount -l "$mnt" 2>/dev/null || true
        done < <(awk -v d="$dir/" 'index($2, d) == 1 {print $2}' /proc/mounts | sort -r)
        rm -rf --one-file-system "$dir"
    done
}

# What a run that was killed outright left behind; under the lock no other run is going on.
drop_stale "$run" "$cache/debian13-run.*"

key() {
    sha256sum | cut -c1-16
}

# The bare Debian 13, as debootstrap makes it.
base_key=$(printf '%s\n' "$suite" "$mirror" minbase | key)
base=$cache/debian13-base-$base_key
if [ ! -e "$base/complete" ]; then
    step "making a bare Debian 13 with debootstrap"
    drop_stale "" "$cache/debian13-base-*"
    mkdir -p "$base.new"
    debootstrap --variant=minbase "$suite" "$base.new/root" "$mirror" >"$run/debootstrap.txt" 2>&1 ||
        fail "debootstrap failed: $(tail -n 5 "$run/debootstrap.txt")"
    # Package scripts must not start daemons in a root that only builds and tests.
    printf '#!/bin/sh\nexit 101\n' >"$base.new/root/usr/sbin/policy-rc.d"
    chmod 755 "$base.new/root/usr/sbin/policy-rc.d"
    touch "$base.new/complete"
    mv "$base.new" "$base"
fi

# The bare Debian 13 with every package the tests need, installed by the script a new user runs.
tools_key=$( (echo "$base_key" ccache && cat "$here/scripts/install-deps.sh") | key)
tools=$cache/debian13-tools-$tools_key
if [ ! -e "$tools/complete" ]; then
    step "installing the test packages into Debian 13 with scripts/install-deps.sh"
    drop_stale "" "$cache/debian13-tools-*"
    mkdir -p "$tools.new"
    cp -a "$base/root" "$tools.new/root"
    install -m 755 "$here/scripts/install-deps.sh" "$tools.new/root/var/tmp/install-deps.sh"
    mount_system "$tools.new/root"
    chroot "$tools.new/root" /var/tmp/install-deps.sh test >"$run/install-deps.txt" 2>&1 ||
        fail "scripts/install-deps.sh test failed in Debian 13: $(tail -n 20 "$run/install-deps.txt")"
    grep '^install-deps: Debian' "$run/install-deps.txt"
    # Not something the game needs: it keeps the compiled objects of earlier runs.
    DEBIAN_FRONTEND=noninteractive chroot "$tools.new/root" apt-get install -y --no-install-recommends \
        ccache >>"$run/install-deps.txt" 2>&1 || fail "ccache did not install in Debian 13"
    chroot "$tools.new/root" apt-get clean
    unmount_all
    rm "$tools.new/root/var/tmp/install-deps.sh"
    touch "$tools.new/complete"
    mv "$tools.new" "$tools"
fi
drop_stale "$base" "$cache/debian13-base-*"
drop_stale "$tools" "$cache/debian13-tools-*"

# A fresh overlay above a cached root, for this run alone.
overlay() {
    local lower=$1 name=$2
    mkdir -p "$run/$name/upper" "$run/$name/work" "$run/$name/root"
    mount_one -t overlay overlay \
        -o "lowerdir=$lower,upperdir=$run/$name/upper,workdir=$run/$name/work" "$run/$name/root"
}

step "building the optimised build in Debian 13"
overlay "$tools/root" suite
root=$run/suite/root
mount_system "$root" with-tmp
mkdir "$root/srv/tessolvane"
tar -C "$here" --exclude=./build --exclude=./.git -cf - . | tar -C "$root/srv/tessolvane" -xf -
# The build tree is new each run; ccache keeps the objects between runs, keyed by the compiler
# and the preprocessed source, so only what changed is compiled again.
mkdir -p "$cache/debian13-ccache" "$root/var/cache/ccache"
mount_one --bind "$cache/debian13-ccache" "$root/var/cache/ccache"
in_root() {
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM=dumb CCACHE_DIR=/var/cache/ccache CCACHE_MAXSIZE=2G \
        CMAKE_CXX_COMPILER_LAUNCHER=ccache bash -c "cd /srv/tessolvane && $1"
}
in_root "scripts/install-deps.sh test" || fail "scripts/install-deps.sh found something missing"
in_root "cmake --preset release >/dev/null && cmake --build --preset release -j$jobs" ||
    fail "the optimised build failed"

# Left to the host: the long runs; the package builds (the host's package goes into a bare
# Debian 13 below); and the benchmark's smoke run, whose peer and floors are the host's.
step "running the suite in Debian 13"
in_root "ctest --preset release -LE long -E '^(install\\.deb_|bench\\.)' -j$jobs" ||
    fail "the suite failed"
unmount_all

step "installing and playing this machine's package in a bare Debian 13"
if ! ls "$build"/deb/tessolvane_*_amd64.deb >/dev/null 2>&1; then
    "$here/tests/install/build_deb.sh" "$here" "$build/deb" || fail "the package did not build here"
fi
deb=$(ls "$build"/deb/tessolvane_*_amd64.deb)
overlay "$base/root" bare
root=$run/bare/root
mount_system "$root"
# The packages apt fetches for it are kept between runs; apt checks each against the signed
# index before it uses one.
mkdir -p "$cache/debian13-apt-archives/partial"
mount_one --bind "$cache/debian13-apt-archives" "$root/var/cache/apt/archives"
cp "$deb" "$root/var/tmp/tessolvane.deb"
chroot "$root" apt-get update >"$run/apt.txt" 2>&1 || fail "apt-get update failed in Debian 13"
DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y /var/tmp/tessolvane.deb >>"$run/apt.txt" 2>&1 ||
    fail "the package did not install: $(tail -n 20 "$run/apt.txt")"
play_in_root "$root" "$run" || fail "the installed package did not play"
cp "$run/board.png" /tmp/tessolvane-debian13-board.png 2>/dev/null || true
unmount_all

step "the suite and the package passed in Debian 13"
