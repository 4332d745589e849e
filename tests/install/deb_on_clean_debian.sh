#!/usr/bin/env bash
# Builds the Debian package and installs it, with apt resolving its dependencies, into a fresh
# minimal Debian 12 made by debootstrap; then starts the installed game on an X server, greets,
# and closes it. Needs root (for debootstrap and chroot) and the Debian mirror.
set -euo pipefail
. "$(dirname "$0")/../e2e/ending.sh"
build=$1
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing into a fresh Debian needs root"
    exit 77
fi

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

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.txt") ||
    fail "cpack failed: $(cat "$work/cpack.txt")"
deb=$(ls "$work"/package/tessolvane_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in usr/games/tessolvane usr/share/applications/org.example.Tessolvane.desktop \
    usr/share/metainfo/org.example.Tessolvane.metainfo.xml usr/share/man/man6/tessolvane.6 \
    usr/share/icons/hicolor/32x32/apps/org.example.Tessolvane.png \
    usr/share/icons/hicolor/256x256/apps/org.example.Tessolvane.png; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package lacks $path"
done

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.txt" 2>&1 ||
    fail "debootstrap failed: $(tail -n 5 "$work/debootstrap.txt")"
cp "$deb" "$root/tmp/tessolvane.deb"
mount -t proc proc "$root/proc"
chroot "$root" apt-get update >"$work/apt.txt" 2>&1 || fail "apt-get update failed in the fresh Debian"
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
