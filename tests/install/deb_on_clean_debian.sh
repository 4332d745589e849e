#!/usr/bin/env bash
# Checks the Debian package with lintian and installs it, with apt resolving its dependencies,
# into a fresh minimal Debian made by debootstrap (Debian 12 unless SUITE names another); then
# starts the installed game on an X server, greets, and closes it. Needs root (for debootstrap
# and chroot) and the Debian mirror. The package is the one in BUILD_DIR/deb (the
# install.deb_package test puts it there); when there is none, it is built first.
# Usage: deb_on_clean_debian.sh BUILD_DIR [SUITE]
set -euo pipefail
here=$(dirname "$0")
. "$here/play_in_root.sh"
build=$1
suite=${2:-bookworm}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

work=$(mktemp -d)
root=$work/root
cleanup() {
    if mountpoint -q "$root/proc"; then
        umount "$root/proc"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

packages=$build/deb
if ! ls "$packages"/tessolvane_*.changes >/dev/null 2>&1; then
    "$here/build_deb.sh" "$here/../.." "$packages" || fail "the package could not be built"
fi
changes=$(ls "$packages"/tessolvane_*.changes)
deb=$(ls "$packages"/tessolvane_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in usr/games/tessolvane usr/share/applications/org.example.Tessolvane.desktop \
    usr/share/metainfo/org.example.Tessolvane.metainfo.xml usr/share/man/man6/tessolvane.6.gz \
    usr/share/icons/hicolor/32x32/apps/org.example.Tessolvane.png \
    usr/share/icons/hicolor/256x256/apps/org.example.Tessolvane.png \
    usr/share/doc/tessolvane/copyright usr/share/doc/tessolvane/changelog.gz; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package lacks $path"
done

# Debian's own checker, on the package and its debug symbols: any error or warning fails.
# Informational tags are shown; the deliberate ones are overridden in debian/.
lintian --display-info --fail-on error,warning "$changes" >"$work/lintian.txt" 2>&1 ||
    fail "lintian finds errors or warnings:
$(grep -v '^running with root privileges' "$work/lintian.txt")"
grep -v '^running with root privileges' "$work/lintian.txt" || true

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: lintian passes, but installing into a fresh Debian needs root"
    exit 77
fi

debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.txt" 2>&1 ||
    fail "debootstrap failed: $(tail -n 5 "$work/debootstrap.txt")"
cp "$deb" "$root/tmp/tessolvane.deb"
mount -t proc proc "$root/proc"
chroot "$root" apt-get update >"$work/apt.txt" 2>&1 || fail "apt-get update failed in the fresh Debian $suite"
DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y /tmp/tessolvane.deb \
    >>"$work/apt.txt" 2>&1 || fail "the package did not install: $(tail -n 20 "$work/apt.txt")"

play_in_root "$root" "$work" || fail "the installed game did not play"
echo "1 passed, 0 failed"
