#!/usr/bin/env bash
# Installs, through apt-get, every Debian package that building, playing and testing the game needs.
# Does nothing when all of them are there already.
set -euo pipefail

# "play" is what building and starting the game needs; "test" adds every tool the tests,
# the fuzzers, the packaging checks and the benchmark use; "windows" is what making the Windows
# game and testing it under Wine need; "web" is what making the page and testing it in a headless
# browser need. Several sets may be named; none means "test".
[ $# -gt 0 ] || set -- test

# Package names that differ between the releases the game is built on: the sanitizer and fuzzing
# runtime belongs to the release's own clang.
release=unknown
if [ -r /etc/os-release ]; then
    release=$(. /etc/os-release && echo "${ID:-unknown} ${VERSION_ID:-unknown}")
fi
case "$release" in
"debian 12") clang_runtime=libclang-rt-14-dev ;;
"debian 13") clang_runtime=libclang-rt-19-dev ;;
*)
    echo "install-deps: found '$release'; this script knows Debian 12 and Debian 13" >&2
    exit 1
    ;;
esac
echo "install-deps: Debian ${release#debian }"

packages=(
    # building
    g++ cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libfontconfig-dev
    # the faces the windows are drawn in (the window layer names them: src/vcl/qt/Faces.cpp)
    fonts-liberation2 fonts-dejavu-core fontconfig
)
for set_name in "$@"; do
case "$set_name" in
play) ;;
test)
    packages+=(
        libgtest-dev googletest
        clang-format
        # fuzzing and memory checking
        clang "$clang_runtime" valgrind gdb
        # running the game's windows for real: X, a window manager, Wayland compositors with and
        # without a seat, and the clients that type, point and take screenshots there
        xvfb xauth xdotool xclip imagemagick x11-utils openbox
        weston qt6-wayland sway grim wl-clipboard x11-xkb-utils mutter procps
        # reaching the game as a screen reader does: AT-SPI on a private session bus, and orca
        dbus dbus-x11 at-spi2-core python3-pyatspi orca speech-dispatcher
        # the small X client the benchmark watches windows with, and the damage events it sees
        # a window's first drawing by
        libxcb1-dev libxcb-damage0-dev
        # building the Debian package and checking it and what `cmake --install` puts in place
        debhelper desktop-file-utils appstream dpkg-dev file debootstrap man-db groff-base lintian
        # the peer game the benchmark measures against
        sgt-puzzles
    )
    ;;
windows)
    packages+=(
        # the cross compiler (with C++ threads) and its binutils, and Wine to run what it makes
        g++-mingw-w64-x86-64-posix wine wine64
        # reading the program's resources: its icon and version
        icoutils
        # the tests' own build and windows, as in the "test" set
        cmake ninja-build googletest xvfb xauth xdotool xclip imagemagick x11-utils openbox
    )
    ;;
web)
    packages+=(
        # the compiler to WebAssembly and the optimiser it runs
        emscripten binaryen
        # the faces carried in the page, cut down to the characters the windows use
        python3-fonttools python3-brotli
        # the browser the page is tested in, its driver and the client that drives it
        chromium chromium-driver python3-selenium python3-pil
        # the two other engines it is played in: WebKit (WebKitGTK's MiniBrowser and its
        # WebDriver, on the X server of the "test" set) and Firefox ESR, driven by puppeteer-core
        # from npm
        webkit2gtk-driver firefox-esr
        cmake ninja-build
    )
    # npm fetches the accessibility checker and the Firefox client the tests pin; a Node.js from
    # elsewhere brings its own npm, which Debian's would conflict with.
    command -v npm >/dev/null || packages+=(npm)
    ;;
*)
    echo "install-deps: unknown set '$set_name' (use 'play', 'test', 'windows' or 'web')" >&2
    exit 2
    ;;
esac
done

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
