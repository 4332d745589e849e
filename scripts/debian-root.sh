# Minimal Debian roots made by debootstrap, for the scripts that build, test or install the game
# inside one. Sourced by scripts/test-debian13.sh and tests/install/deb_on_clean_debian.sh, which
# run as root under `set -euo pipefail` and have sourced scripts/common.sh first: its `fail`,
# `step` and clock are used here.
#
# The roots are kept between runs under /var/cache/tessolvane (TESSOLVANE_CACHE), in a family of
# folders per NAME (debian13-base-KEY, debian13-tools-KEY, debian13-run.XXXXXX): a bare root as
# debootstrap makes it, and roots derived from it by a setup run inside. Each is named by a hash
# of everything that goes into it and counts only once its marker of completeness is written, so
# a changed input makes a new one and a broken run leaves nothing a later run would trust; the
# ones no longer named are dropped. Every run works on fresh overlays above the cached roots and
# unmounts all it mounted. The order of a run:
#   trap debian_root_end EXIT (or a clean-up that calls it); trap 'exit 130' INT TERM HUP
#   debian_root_begin NAME                      takes NAME's lock, makes the run's folder
#   debian_root_bare SUITE LABEL                the cached bare root
#   debian_root_derived KIND SETUP <KEY_INPUT   a cached root made from it by SETUP (optional)
#   debian_root_overlay LOWER OVERLAY_NAME      a root of the run's own above a cached one
#   debian_root_mount_system ROOT [with-tmp]    what programs run inside need
#   debian_root_unmount_all                     before the next step, or left to debian_root_end
# shellcheck shell=bash
# shellcheck disable=SC2034 # what the functions set (debian_bare, debian_overlay...) is for the callers

debian_cache=${TESSOLVANE_CACHE:-/var/cache/tessolvane}
debian_mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
# How messages name the script that sourced this.
debian_who=$(basename "$0" .sh)
debian_name=
debian_run=
# Everything this run mounted, in order, and the roots programs were run in, whose leftover
# processes go before the unmounting.
debian_mounts=()
debian_roots=()

debian_root_key() {
    sha256sum | cut -c1-16
}

# Takes the lock of the roots named NAME and makes this run's folder beside them (debian_run).
# One run at a time per NAME: its cached roots are made and replaced under this lock, and what a
# killed run left behind can be dropped without harming a run still going on.
debian_root_begin() {
    debian_name=$1
    mkdir -p "$debian_cache"
    # The processes in a root are found by the path they see as their root, which is a real path.
    debian_cache=$(cd "$debian_cache" && pwd -P)
    exec 9>"$debian_cache/$debian_name.lock"
    if ! flock -n 9; then
        echo "$debian_who: waiting for another run to finish"
        flock 9
    fi
    debian_run=$(mktemp -d "$debian_cache/$debian_name-run.XXXXXX")
    debian_root_drop_stale "$debian_run" "$debian_cache/$debian_name-run.*"
}

# For the script's EXIT trap: ends and unmounts what the run left, then removes its folder.
debian_root_end() {
    debian_root_unmount_all || true
    if [ -n "$debian_run" ]; then
        debian_root_remove "$debian_run" || true
    fi
}

# The bare root of Debian SUITE (LABEL in messages, as "Debian 13"): debootstrap's minimal
# variant and nothing else, apart from the rule that no daemon starts. Sets debian_bare to it and
# debian_bare_key to its key, which derived roots build on.
debian_root_bare() {
    local suite=$1 label=$2 dir
    debian_bare_key=$(printf '%s\n' "$suite" "$debian_mirror" minbase | debian_root_key)
    dir=$debian_cache/$debian_name-base-$debian_bare_key
    if [ ! -e "$dir/complete" ]; then
        step "making a bare $label with debootstrap"
        debian_root_drop_stale "" "$debian_cache/$debian_name-base-*"
        mkdir -p "$dir.new"
        debootstrap --variant=minbase "$suite" "$dir.new/root" "$debian_mirror" \
            >"$debian_run/debootstrap.txt" 2>&1 ||
            fail "debootstrap failed: $(tail -n 5 "$debian_run/debootstrap.txt")"
        # Package scripts must not start daemons in a root that only builds, tests or installs.
        printf '#!/bin/sh\nexit 101\n' >"$dir.new/root/usr/sbin/policy-rc.d"
        chmod 755 "$dir.new/root/usr/sbin/policy-rc.d"
        touch "$dir.new/complete"
        mv "$dir.new" "$dir"
    fi
    debian_root_drop_stale "$dir" "$debian_cache/$debian_name-base-*"
    debian_bare=$dir/root
}

# A root of kind KIND made from a copy of the bare root by the function SETUP, which is given the
# copy's path and may mount into it with debian_root_mount_system; all of that is unmounted
# before the root counts as made. Its key is the bare root's and, read from stdin, everything
# else that goes into it (the setup's scripts, the packages it adds). Sets debian_derived to it.
debian_root_derived() {
    local kind=$1 setup=$2 key dir
    key=$({ printf '%s ' "$debian_bare_key" && cat; } | debian_root_key)
    dir=$debian_cache/$debian_name-$kind-$key
    if [ ! -e "$dir/complete" ]; then
        debian_root_drop_stale "" "$debian_cache/$debian_name-$kind-*"
        mkdir -p "$dir.new"
        cp -a "$debian_bare" "$dir.new/root"
        "$setup" "$dir.new/root"
        debian_root_unmount_all
        touch "$dir.new/complete"
        mv "$dir.new" "$dir"
    fi
    debian_root_drop_stale "$dir" "$debian_cache/$debian_name-$kind-*"
    debian_derived=$dir/root
}

# A fresh overlay above the cached root LOWER for this run alone, named OVERLAY_NAME in the run's
# folder: what the run writes goes into the overlay and is thrown away with it. Sets
# debian_overlay to its root.
debian_root_overlay() {
    local lower=$1 name=$2
    mkdir -p "$debian_run/$name/upper" "$debian_run/$name/work" "$debian_run/$name/root"
    debian_root_mount -t overlay overlay \
        -o "lowerdir=$lower,upperdir=$debian_run/$name/upper,workdir=$debian_run/$name/work" \
        "$debian_run/$name/root"
    debian_overlay=$debian_run/$name/root
}

# `mount` with its arguments, remembered for debian_root_unmount_all. Each mount is made private,
# so that nothing mounted on it afterwards shows through to where it came from: on a host whose
# mounts are shared, the tmpfs put on a root's bound /dev/shm would otherwise cover the host's.
debian_root_mount() {
    mount "$@"
    debian_mounts+=("${*: -1}")
    mount --make-private "${*: -1}"
}

# What a root needs to run apt, compilers and X clients: the host's /dev, a fresh /proc and /sys,
# and, with a second argument, the host's /tmp, so that X servers started inside and outside see
# each other's lock files and never take the same display number.
debian_root_mount_system() {
    local root=$1
    debian_roots+=("$root")
    debian_root_mount -t proc proc "$root/proc"
    debian_root_mount -t sysfs sysfs "$root/sys"
    debian_root_mount --bind /dev "$root/dev"
    debian_root_mount --bind /dev/pts "$root/dev/pts"
    # The bind above does not bring the host's /dev/shm along: without a shared-memory folder of
    # its own that everyone may write to, a compositor run as a player cannot allocate buffers.
    debian_root_mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    if [ -n "${2:-}" ]; then
        debian_root_mount --bind /tmp "$root/tmp"
    fi
    # A cached root keeps the name servers of the day it was made.
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

# The processes running inside a root: what a test started there and left to end by itself, such
# as a session bus, may outlive it by a moment.
debian_root_processes_in() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$1" ] && echo "${p#/proc/}"
    done
    return 0
}

# Ends what still runs inside the roots mounted for this run, then unmounts everything, last
# mounted first. Fails if something stays mounted.
debian_root_unmount_all() {
    local i root pids start waited next status=0
    for root in "${debian_roots[@]}"; do
        # What still runs is given 2 s to end by itself, is then asked to end, is ended for good
        # after 4 s, and after 5 s is left to the unmounting below, which says what stayed.
        start=$(now_ms)
        next=TERM
        while pids=$(debian_root_processes_in "$root") && [ -n "$pids" ]; do
            waited=$(($(now_ms) - start))
            ((waited < 5000)) || break
            # shellcheck disable=SC2086 # one argument per process
            if [ "$next" = TERM ] && ((waited >= 2000)); then
                kill $pids 2>/dev/null || true
                next=KILL
            elif [ "$next" = KILL ] && ((waited >= 4000)); then
                kill -KILL $pids 2>/dev/null || true
                next=none
            fi
            sleep 0.1
        done
    done
    debian_roots=()
    for ((i = ${#debian_mounts[@]} - 1; i >= 0; i--)); do
        if ! umount "${debian_mounts[i]}" 2>/dev/null && ! umount -l "${debian_mounts[i]}"; then
            echo "$debian_who: could not unmount ${debian_mounts[i]}" >&2
            status=1
        fi
    done
    debian_mounts=()
    return "$status"
}

# The mount points inside folder $1, deepest first.
debian_root_mounts_under() {
    awk -v d="$1/" 'index($2, d) == 1 {print $2}' /proc/mounts | sort -r
}

# Removes a folder of roots; a killed run may have left mounts inside it, which go first. A bind
# of the host's /tmp is on the same file system as the cache, so `rm --one-file-system` alone
# would go through it into the host's files: while anything stays mounted inside, the folder
# stays too.
debian_root_remove() {
    local dir=$1 mnt
    while read -r mnt; do
        umount -l "$mnt" 2>/dev/null || true
    done < <(debian_root_mounts_under "$dir")
    if [ -n "$(debian_root_mounts_under "$dir")" ]; then
        echo "$debian_who: $dir is left in place: something is still mounted inside it" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir"
}

# Removes the folders matching a pattern other than the one to keep.
debian_root_drop_stale() {
    local keep=$1 pattern=$2 dir
    for dir in $pattern; do
        [ -e "$dir" ] && [ "$dir" != "$keep" ] || continue
        debian_root_remove "$dir" || fail "could not remove $dir, left by an earlier run"
    done
}
