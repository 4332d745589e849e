#!/usr/bin/env bash
# Runs a command with the faces a desktop usually brings visible through fontconfig, as a
# player's machine has them: Noto, croscore, URW, Cantarell, FreeFont, Liberation 2, Carlito and
# Caladea besides what this machine has, under the system's own font rules (whose preferences
# then answer "MS Sans Serif" with Noto Sans and "Courier New" with Cousine).
#
# Usage: desktop_faces.sh COMMAND [ARGUMENT...]
# The packages are fetched once with `apt-get download` and unpacked into a folder of their own
# under /var/cache/tessolvane (TESSOLVANE_CACHE; ~/.cache/tessolvane when that cannot be
# written), with a fontconfig configuration and caches beside them; nothing is installed. The
# folder is named by a hash of the release and the package list and counts only once its marker
# of completeness is written.
set -euo pipefail

packages=(
    fonts-noto-core fonts-noto-ui-core fonts-noto-mono fonts-croscore fonts-urw-base35
    fonts-cantarell fonts-freefont-ttf fonts-liberation2 fonts-crosextra-carlito
    fonts-crosextra-caladea
)
[ $# -gt 0 ] || {
    echo "usage: desktop_faces.sh COMMAND [ARGUMENT...]" >&2
    exit 2
}

cache=${TESSOLVANE_CACHE:-/var/cache/tessolvane}
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessolvane
    mkdir -p "$cache"
fi
release=$(. /etc/os-release && echo "${ID:-unknown} ${VERSION_ID:-unknown}")
key=$(printf '%s\n' "$release" "${packages[@]}" | sha256sum | cut -c1-16)
faces=$cache/desktop-faces-$key

exec 9>"$cache/desktop-faces.lock"
flock 9
if [ ! -e "$faces/complete" ]; then
    rm -rf "$faces.new"
    mkdir -p "$faces.new/debs" "$faces.new/root" "$faces.new/cache"
    (cd "$faces.new/debs" && apt-get download "${packages[@]}") >"$faces.new/download.txt" 2>&1 || {
        echo "desktop_faces: apt-get download failed: $(tail -n 5 "$faces.new/download.txt")" >&2
        exit 1
    }
    for deb in "$faces.new"/debs/*.deb; do
        dpkg-deb -x "$deb" "$faces.new/root"
    done
    cat >"$faces.new/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$faces/root/usr/share/fonts</dir>
  <cachedir>$faces/cache</cachedir>
</fontconfig>
CONF
    rm -rf "$faces.new/debs"
    mv "$faces.new" "$faces"
    FONTCONFIG_FILE=$faces/fonts.conf fc-cache "$faces/root/usr/share/fonts" >/dev/null 2>&1 || true
    touch "$faces/complete"
fi
exec 9>&-

export FONTCONFIG_FILE=$faces/fonts.conf
# The faces must really be in sight, or a test run here would prove nothing.
answer=$(fc-match -f '%{family[0]}' 'MS Sans Serif')
case "$answer" in
Noto*) ;;
*)
    echo "desktop_faces: fontconfig answers 'MS Sans Serif' with '$answer', not a Noto face" >&2
    exit 1
    ;;
esac
exec "$@"
