#!/usr/bin/env bash
# Installs, through apt-get, every Debian package that building, playing and testing the game needs.
# Does nothing when all of them are there already.
set -euo pipefail

# "play" is what building and starting the game needs; "test" adds every tool the tests,
# the fuzzers, the packaging checks and the benchmark use.
set_name=${1:-test}
packages=(
    # building
    g++ cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the fonts the windows ask for by name, through fontconfig's metric aliases
    fonts-liberation fonts-dejavu-core fontconfig
)
case "$set_name" in
play) ;;
test)
    packages+=(
        libgtest-dev googletest
        clang-format
        # fuzzing and memory checking
        clang libclang-rt-14-dev valgrind
        # running the game's windows for real: X, a window manager, Wayland
        xvfb xauth xdotool xclip imagemagick x11-utils openbox
        weston qt6-wayland
        # the small X client the benchmark watches windows with, and the damage events it sees
        # a window's first drawing by
        libxcb1-dev libxcb-damage0-dev
        # checking what `cmake --install` and CPack put in place
        desktop-file-utils appstream dpkg-dev file debootstrap man-db groff-base
        # the peer game the benchmark measures against
        sgt-puzzles
    )
    ;;
*)
    echo "install-deps: unknown set '$set_name' (use 'play' or 'test')" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
fi

echo "install-deps: installing ${missing[*]}"
if ! "${as_root[@]}" apt-get update; then
    echo "install-deps: 'apt-get update' failed; check the network and the apt sources" >&2
    exit 1
fi
if ! DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "install-deps: 'apt-get install' failed for: ${missing[*]}" >&2
    exit 1
fi
