#!/usr/bin/env bash
# Checks scripts/debian-root.sh, which keeps the Debian roots the install and Debian 13 runs use,
# without the network: debootstrap is replaced by a stand-in that makes a tiny root. Checks that
# a root counts only once made whole, is reused while what goes into it stays the same and
# replaced when that changes; that a run's overlay leaves the cached root as it was; that ending
# a run ends what it left running inside and unmounts everything; and that the folder of a run
# killed outright goes without the removal reaching through its mounts. Needs root (mounting).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: mounting needs root"
    exit 77
fi

scratch=$(mktemp -d)
export TESSOLVANE_CACHE=$scratch/cache
# The key of the bare roots is checked for the default mirror below.
unset DEBIAN_MIRROR
# shellcheck source=scripts/common.sh
. "$here/../../scripts/common.sh"
# shellcheck source=scripts/debian-root.sh
. "$here/../../scripts/debian-root.sh"
cleanup() {
    debian_root_end
    debian_root_remove "$scratch"
}
trap cleanup EXIT

# The stand-in for debootstrap: a root with the folders mounting needs and the programs a test
# runs inside, and a line for each call. It fails while $scratch/debootstrap-fails exists.
mkdir -p "$scratch/bin"
cat >"$scratch/bin/debootstrap" <<EOF
#!/usr/bin/env bash
set -eu
echo "\$*" >>"$scratch/debootstrap-calls"
if [ -e "$scratch/debootstrap-fails" ]; then
    echo "no Release file for \$2"
    exit 1
fi
root=\$3
mkdir -p "\$root"/{proc,sys,dev,tmp,etc,usr/sbin,bin}
echo bare >"\$root/etc/made-by"
for file in /bin/sleep \$(ldd /bin/sleep | grep -o '/[^ ]*'); do
    cp -L --parents "\$file" "\$root"
done
EOF
chmod 755 "$scratch/bin/debootstrap"
export PATH=$scratch/bin:$PATH
calls() {
    if [ -e "$scratch/debootstrap-calls" ]; then
        wc -l <"$scratch/debootstrap-calls"
    else
        echo 0
    fi
}
# The cached folders of a kind that count as made.
complete_ones() {
    local marker
    for marker in "$TESSOLVANE_CACHE"/$1-*/complete; do
        [ -e "$marker" ] && dirname "$marker"
    done
    return 0
}

# A run of its own, as a script makes one: a shell that stops at the first failure, with the
# library's clean-up on exit.
run() {
    (
        set -e
        trap debian_root_end EXIT
        debian_root_begin t
        "$@"
    )
}
# A run that must end well; what it prints goes to `out`. Outside any condition, so that a failing
# step inside stops it as it stops a script.
passes() {
    local status
    set +e
    out=$(run "$@")
    status=$?
    set -e
    [ "$status" -eq 0 ] || fail "the run of '$*' failed (exit code $status): $out"
}
# A run that must fail; what it prints on either output goes to `out`.
fails() {
    local status
    set +e
    out=$(run "$@" 2>&1)
    status=$?
    set -e
    [ "$status" -ne 0 ] || fail "the run of '$*' went on to its end: $out"
}

# --- the bare root ---

touch "$scratch/debootstrap-fails"
fails debian_root_bare trixie "Debian 13"
grep -q "FAIL: debootstrap failed: no Release file for trixie" <<<"$out" ||
    fail "a failed debootstrap is not reported with what it said: $out"
[ -z "$(complete_ones t-base)" ] || fail "a root whose debootstrap failed counts as made"
rm "$scratch/debootstrap-fails"

bare_of() {
    debian_root_bare trixie "Debian 13"
    echo "bare=$debian_bare key=$debian_bare_key"
}
passes bare_of
[ "$(calls)" -eq 2 ] || fail "debootstrap did not run again after failing"
grep -q "^step: making a bare Debian 13 with debootstrap" <<<"$out" || fail "making the root is not said: $out"
bare=$(sed -n 's/^bare=\([^ ]*\) .*/\1/p' <<<"$out")
# Every machine's cached Debian 13 roots are named by this key: a change makes every one of
# them again, which takes a quarter of an hour.
[ "$bare" = "$TESSOLVANE_CACHE/t-base-11222728c889a0d0/root" ] ||
    fail "the bare Debian 13 of the default mirror is not where earlier runs left it: $out"
[ -e "${bare%/root}/complete" ] || fail "the made root has no marker of completeness"
[ "$(tail -n 1 "$scratch/debootstrap-calls")" = "--variant=minbase trixie ${bare%/root}.new/root http://deb.debian.org/debian" ] ||
    fail "debootstrap was called as: $(tail -n 1 "$scratch/debootstrap-calls")"
[ -x "$bare/usr/sbin/policy-rc.d" ] && ! "$bare/usr/sbin/policy-rc.d" ||
    fail "the bare root lets package scripts start daemons"
[ -z "$(ls -d "$TESSOLVANE_CACHE"/t-base-*.new 2>/dev/null)" ] || fail "the half-made folder stayed"

passes bare_of
[ "$(calls)" -eq 2 ] || fail "a made bare root was made again"
grep -q "^bare=$bare " <<<"$out" || fail "a second run found another bare root: $out"

other_mirror() {
    debian_mirror=http://mirror.example/debian
    bare_of
}
passes other_mirror
[ "$(calls)" -eq 3 ] || fail "another mirror did not make another bare root"
grep -q "^bare=$bare " <<<"$out" && fail "another mirror gave the same bare root"
[ ! -e "$bare" ] || fail "the bare root of the earlier mirror was not dropped"
passes bare_of
bare=$(sed -n 's/^bare=\([^ ]*\) .*/\1/p' <<<"$out")

# --- a root derived from it ---

# The setup counts its calls, leaves a mount in the root, and fails while
# $scratch/setup-fails exists.
setup() {
    echo "setup" >>"$scratch/setup-calls"
    debian_root_mount_system "$1"
    [ ! -e "$scratch/setup-fails" ] || fail "the setup failed"
    echo tools >"$1/etc/made-by"
}
derived_of() {
    debian_root_bare trixie "Debian 13"
    debian_root_derived tools setup < <(echo "$1")
    echo "derived=$debian_derived"
}
setups() {
    wc -l <"$scratch/setup-calls"
}
derived_made() {
    sed -n 's/^derived=//p' <<<"$1"
}

touch "$scratch/setup-fails"
fails derived_of one
grep -q "FAIL: the setup failed" <<<"$out" || fail "the setup's failure is not reported: $out"
[ -z "$(complete_ones t-tools)" ] || fail "a root whose setup failed counts as made"
[ -z "$(debian_root_mounts_under "$TESSOLVANE_CACHE")" ] || fail "a failed setup left its mounts"
rm "$scratch/setup-fails"

passes derived_of one
[ "$(setups)" -eq 2 ] || fail "the setup did not run again after failing"
tools=$(derived_made "$out")
[ -e "${tools%/root}/complete" ] || fail "the derived root has no marker of completeness"
[ "$(cat "$tools/etc/made-by")" = tools ] || fail "the derived root lacks what its setup did"
[ "$(cat "$bare/etc/made-by")" = bare ] || fail "the setup changed the bare root"
[ -x "$tools/usr/sbin/policy-rc.d" ] || fail "the derived root is not a copy of the bare one"
[ -z "$(debian_root_mounts_under "$TESSOLVANE_CACHE")" ] || fail "the setup's mounts stayed"

passes derived_of one
[ "$(setups)" -eq 2 ] || fail "a made derived root was made again"
[ "$(derived_made "$out")" = "$tools" ] || fail "a second run found another derived root: $out"

passes derived_of two
[ "$(setups)" -eq 3 ] || fail "a changed input did not make another derived root"
[ "$(derived_made "$out")" != "$tools" ] || fail "a changed input gave the same derived root"
[ ! -e "$tools" ] || fail "the derived root of the earlier input was not dropped"
[ "$(calls)" -eq 4 ] || fail "a derived root made its bare root again"
tools=$(derived_made "$out")

derived_of_other_bare() {
    debian_mirror=http://mirror.example/debian
    derived_of two
}
passes derived_of_other_bare
[ "$(setups)" -eq 4 ] || fail "another bare root did not make another derived root"
[ "$(derived_made "$out")" != "$tools" ] || fail "another bare root gave the same derived root"

# --- a run's overlay, its mounts and what it leaves running ---

runs_inside() {
    [ -n "$(debian_root_processes_in "$1")" ]
}

use_overlay() {
    local root pid state
    debian_root_bare trixie "Debian 13"
    debian_root_overlay "$debian_bare" play
    root=$debian_overlay
    debian_root_mount_system "$root"
    for dir in proc sys dev dev/pts dev/shm; do
        mountpoint -q "$root/$dir" || fail "/$dir is not mounted in the root"
    done
    [ -e "$root/proc/self/stat" ] || fail "the root's /proc is empty"
    echo played >"$root/etc/made-by"
    # Left running, as a session bus started by a test may be; away from the output the caller
    # reads, which would otherwise stay open as long as it runs.
    chroot "$root" /bin/sleep 600 >/dev/null 2>&1 &
    pid=$!
    wait_until 5 "the process started inside the root to be found there" runs_inside "$root"
    [ "$(debian_root_processes_in "$root")" = "$pid" ] || fail "the process inside the root is not found"
    debian_root_unmount_all
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = Z ] || fail "a process left inside the root still runs"
    [ -z "$(debian_root_mounts_under "$debian_run")" ] || fail "mounts stayed after unmounting"
    echo "run=$debian_run"
}
passes use_overlay
[ "$(cat "$bare/etc/made-by")" = bare ] || fail "what a run wrote reached the cached root"
[ ! -e "$bare/etc/resolv.conf" ] || fail "the name servers were written into the cached root"
run_dir=$(sed -n 's/^run=//p' <<<"$out")
[ ! -e "$run_dir" ] || fail "the run's folder stayed after it ended"

# Ended on a signal with the root in use: the EXIT trap still ends and unmounts everything.
interrupted() {
    debian_root_bare trixie "Debian 13"
    debian_root_overlay "$debian_bare" play
    debian_root_mount_system "$debian_overlay"
    chroot "$debian_overlay" /bin/sleep 600 >/dev/null 2>&1 &
    echo "$debian_run" >"$scratch/interrupted-run"
    trap 'exit 130' TERM
    kill -TERM "$BASHPID"
    fail "the signal did not end the run"
}
fails interrupted
[ -z "$(debian_root_mounts_under "$TESSOLVANE_CACHE")" ] || fail "a run ended by a signal left its mounts"
[ ! -e "$(cat "$scratch/interrupted-run")" ] || fail "a run ended by a signal left its folder"

# --- what a run killed outright leaves ---

# A folder of this machine's own, bound into a killed run's root, as /tmp is into a Debian 13 run:
# on the same file system as the cache, so only unmounting first keeps its files.
mkdir -p "$scratch/host"
echo "the host's own" >"$scratch/host/keep"
killed() {
    mkdir -p "$debian_run/play/root/tmp"
    debian_root_mount --bind "$scratch/host" "$debian_run/play/root/tmp"
    echo "$debian_run" >"$scratch/killed-run"
    kill -KILL "$BASHPID"
}
fails killed
left=$(cat "$scratch/killed-run")
mountpoint -q "$left/play/root/tmp" || fail "the killed run's mount is not there to be cleared"
passes true
[ ! -e "$left" ] || fail "the folder of a killed run was not dropped"
[ "$(cat "$scratch/host/keep")" = "the host's own" ] ||
    fail "dropping a killed run's folder removed the files of a folder bound into it"
[ -z "$(debian_root_mounts_under "$TESSOLVANE_CACHE")" ] || fail "a killed run's mounts stayed"

echo "debian-root: every check passed"
