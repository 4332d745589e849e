#!/usr/bin/env bash
# Checks the Debian package with lintian and installs it, with apt resolving its dependencies,
# into a fresh minimal Debian made by debootstrap (Debian 12 unless SUITE names another); then
# starts the installed game on an X server, greets, and closes it. Needs root (for debootstrap
# and chroot) and the Debian mirror. The package is the one in BUILD_DIR/deb (the
# install.deb_package test puts it there); when there is none, it is built first.
# The bare Debian is kept between runs under /var/cache/tessolvane (TESSOLVANE_CACHE) by
# scripts/debian-root.sh; each run installs into a fresh overlay above it, thrown away afterwards.
# Usage: deb_on_clean_debian.sh BUILD_DIR [SUITE]
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=scripts/common.sh
. "$here/../../scripts/common.sh"
step_label=deb_on_clean_debian
. "$here/play_in_root.sh"
. "$here/../../scripts/debian-root.sh"
build=$1
suite=${2:-bookworm}

work=$(mktemp -d)
cleanup() {
    debian_root_end
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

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

# Named as scripts/test-debian13.sh names its roots, so that a bare Debian 13 is made once for both.
case "$suite" in
bookworm) name=debian12 label="Debian 12" ;;
trixie) name=debian13 label="Debian 13" ;;
*) name=debian-$suite label="Debian $suite" ;;
esac
debian_root_begin "$name"
debian_root_bare "$suite" "$label"
debian_root_overlay "$debian_bare" clean
root=$debian_overlay
debian_root_mount_system "$root"
cp "$deb" "$root/tmp/tessolvane.deb"
chroot "$root" apt-get update >"$work/apt.txt" 2>&1 || fail "apt-get update failed in the fresh Debian $suite"
DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y /tmp/tessolvane.deb \
    >>"$work/apt.txt" 2>&1 || fail "the package did not install: $(tail -n 20 "$work/apt.txt")"

play_in_root "$root" "$work" || fail "the installed game did not play"
debian_root_unmount_all
echo "1 passed, 0 failed"
