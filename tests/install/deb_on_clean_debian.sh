#!/usr/bin/env bash
# Checks the Debian package with lintian and installs it, with apt resolving its dependencies,
# into a fresh minimal Debian made by debootstrap (Debian 12 unless SUITE names another); then
# starts the installed game on an X server, greets, and closes it. Needs root (for debootstrap
# and chroot) and the Debian mirror. The package is the one in BUILD_DIR/deb (the
# install.deb_package test puts it there); when there is none, it is built first.
# Usage: deb_on_clean_debian.sh BUILD_DIR [SUITE]
set -euo pipefail
here=$(dirname "$0")
. "$here/../e2e/ending.sh"
build=$1
suite=${2:-bookworm}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

work=$(mktemp -d)
root=$work/root
game=
server=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    mountpoint -q "$root/proc" && umount "$root/proc"
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/game.txt" ] && sed 's/^/game: /' "$work/game.txt" >&2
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

# An X server outside the fresh system, on a display number it picks itself; the game reaches it
# through its abstract socket.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=:$(cat "$work/display")
export DISPLAY=$display
DISPLAY=$display chroot "$root" /usr/games/tessolvane >"$work/game.txt" 2>&1 &
game=$!
timeout 30 xdotool search --sync --onlyvisible --name '^press OK$' >/dev/null ||
    fail "the installed game showed no start-up dialog"
xdotool key Return
sleep 0.5
timeout 10 xdotool search --sync --onlyvisible --name '^Tessolvane$' >/dev/null ||
    fail "the installed game showed no board"
xdotool key Return
wait_for_end "$game" 10
[ -n "$ended_code" ] || fail "the installed game did not end on Close"
game=
[ "$ended_code" -eq 0 ] || fail "the installed game ended with exit code $ended_code"
echo "1 passed, 0 failed"
