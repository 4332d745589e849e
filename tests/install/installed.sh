#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks what the desktop finds there: the
# executable, a valid desktop entry, valid AppStream metainfo, sharp icons and the manual page.
set -euo pipefail
# shellcheck source=scripts/common.sh
. "$(dirname "$0")/../../scripts/common.sh"
# The caller's staging folder or install mode would put the files elsewhere or make them links.
unset DESTDIR CMAKE_INSTALL_MODE
build=$1
resources=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.example.Tessolvane
share=$prefix/share

[ -x "$prefix/games/tessolvane" ] || fail "no executable at games/tessolvane"
desktop-file-validate "$share/applications/$id.desktop" || fail "the desktop entry is not valid"
grep -qx "Exec=tessolvane" "$share/applications/$id.desktop" || fail "the desktop entry runs something else"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "the metainfo is not valid: $(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml")"

# The 32 px icon is the window's own icon; every larger one is it with each pixel made a square.
icons=$share/icons/hicolor
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
convert "$resources/mainicon.ico" "$prefix/window-icon.png"
same "$icons/32x32/apps/$id.png" "$prefix/window-icon.png" || fail "the 32 px icon is not the window's icon"
for size in 64 128 256; do
    icon=$icons/${size}x${size}/apps/$id.png
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "the $size px icon has another size"
    convert "$prefix/window-icon.png" -sample "${size}x$size" "$prefix/expected.png"
    same "$icon" "$prefix/expected.png" || fail "the $size px icon is blurred or differs"
done

# The manual page renders without a warning.
page=$prefix/share/man/man6/tessolvane.6
[ -f "$page" ] || fail "no manual page in section 6"
warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
echo "1 passed, 0 failed"
