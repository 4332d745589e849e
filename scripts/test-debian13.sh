#!/usr/bin/env bash
# Builds the game and runs its suite inside a minimal Debian 13 made by debootstrap, then installs
# the package built here into a bare Debian 13 and plays it. Needs root and the Debian mirror.
#
# Usage: scripts/test-debian13.sh BUILD_DIR   (BUILD_DIR: this machine's optimised build; its
# Debian package is the one its install tests built in BUILD_DIR/deb, or is built there now)
#
# Two roots are kept between runs under /var/cache/tessolvane (TESSOLVANE_CACHE) by
# scripts/debian-root.sh: the bare debootstrap, and a copy of it with `scripts/install-deps.sh
# test` run inside. Each is named by a hash of everything that goes into it and counts only once
# its marker of completeness is written, so a changed install-deps.sh or mirror makes a new one
# and a broken run leaves nothing that a later run would trust. Every run works on a fresh overlay
# above a cached root: the source, the build tree and the installed package go into the overlay
# and are thrown away with it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$here/scripts/common.sh"
fail_label="FAIL (Debian 13)"
step_label=test-debian13
. "$here/tests/install/play_in_root.sh"
. "$here/scripts/debian-root.sh"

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

jobs=${TESSOLVANE_DEBIAN13_JOBS:-2}
step_started=$(date +%s)

trap debian_root_end EXIT
trap 'exit 130' INT TERM HUP

debian_root_begin debian13
debian_root_bare trixie "Debian 13"
base=$debian_bare

# The bare Debian 13 with every package the tests need, installed by the script a new user runs.
install_tools() {
    local root=$1
    step "installing the test packages into Debian 13 with scripts/install-deps.sh"
    install -m 755 "$here/scripts/install-deps.sh" "$root/var/tmp/install-deps.sh"
    debian_root_mount_system "$root"
    chroot "$root" /var/tmp/install-deps.sh test >"$debian_run/install-deps.txt" 2>&1 ||
        fail "scripts/install-deps.sh test failed in Debian 13: $(tail -n 20 "$debian_run/install-deps.txt")"
    grep '^install-deps: Debian' "$debian_run/install-deps.txt"
    # Not something the game needs: it keeps the compiled objects of earlier runs.
    DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y --no-install-recommends \
        ccache >>"$debian_run/install-deps.txt" 2>&1 || fail "ccache did not install in Debian 13"
    chroot "$root" apt-get clean
    rm "$root/var/tmp/install-deps.sh"
}
debian_root_derived tools install_tools < <(echo ccache && cat "$here/scripts/install-deps.sh")
tools=$debian_derived

step "building the optimised build in Debian 13"
debian_root_overlay "$tools" suite
root=$debian_overlay
debian_root_mount_system "$root" with-tmp
mkdir "$root/srv/tessolvane"
tar -C "$here" --exclude=./build --exclude=./.git -cf - . | tar -C "$root/srv/tessolvane" -xf -
# The build tree is new each run; ccache keeps the objects between runs, keyed by the compiler
# and the preprocessed source, so only what changed is compiled again.
mkdir -p "$debian_cache/debian13-ccache" "$root/var/cache/ccache"
debian_root_mount --bind "$debian_cache/debian13-ccache" "$root/var/cache/ccache"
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
in_root "ctest --preset release -LE long -E '^(install\\.deb_|bench\\.)' -j$jobs --output-on-failure" ||
    fail "the suite failed"
debian_root_unmount_all

step "installing and playing this machine's package in a bare Debian 13"
if ! ls "$build"/deb/tessolvane_*_amd64.deb >/dev/null 2>&1; then
    "$here/tests/install/build_deb.sh" "$here" "$build/deb" || fail "the package did not build here"
fi
deb=$(ls "$build"/deb/tessolvane_*_amd64.deb)
debian_root_overlay "$base" bare
root=$debian_overlay
debian_root_mount_system "$root"
# The packages apt fetches for it are kept between runs; apt checks each against the signed
# index before it uses one.
mkdir -p "$debian_cache/debian13-apt-archives/partial"
debian_root_mount --bind "$debian_cache/debian13-apt-archives" "$root/var/cache/apt/archives"
cp "$deb" "$root/var/tmp/tessolvane.deb"
chroot "$root" apt-get update >"$debian_run/apt.txt" 2>&1 || fail "apt-get update failed in Debian 13"
DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y /var/tmp/tessolvane.deb >>"$debian_run/apt.txt" 2>&1 ||
    fail "the package did not install: $(tail -n 20 "$debian_run/apt.txt")"
play_in_root "$root" "$debian_run" || fail "the installed package did not play"
cp "$debian_run/board.png" /tmp/tessolvane-debian13-board.png 2>/dev/null || true
debian_root_unmount_all

step "the suite and the package passed in Debian 13"
