#!/usr/bin/env bash
# Builds the Debian package the way the README says, from a fresh clone of the source tree's
# current commit placed in FOLDER/NAME, and leaves the package files (.deb, .changes, .buildinfo)
# in FOLDER. Uncommitted changes are not in the clone, so they are not in the package.
# Usage: build_deb.sh SOURCE_TREE FOLDER [NAME]
set -euo pipefail
# shellcheck source=scripts/common.sh
. "$(dirname "$0")/../../scripts/common.sh"
if [ $# -lt 2 ]; then
    echo "usage: $0 SOURCE_TREE FOLDER [NAME]" >&2
    exit 2
fi
source_tree=$1
folder=$2
name=${3:-tessolvane}
clone=$folder/$name

# The tree may belong to another user than the one building (a root-only test on a user's
# checkout); it is only read.
git_in_tree() { git -c safe.directory='*' -C "$source_tree" "$@"; }
commit=$(git_in_tree rev-parse --verify HEAD) || fail "$source_tree is not a git checkout"

rm -rf "$folder"
mkdir -p "$folder"
git -c safe.directory='*' clone -q --no-checkout "$(git_in_tree rev-parse --show-toplevel)" "$clone" ||
    fail "could not clone $source_tree"
git -C "$clone" checkout -q --detach "$commit" || fail "could not check out $commit"

# The clone's build tree is large and only the package files are wanted, so it goes whether the
# build succeeds or not.
trap 'rm -rf "$clone"' EXIT
log=$folder/build.log
(cd "$clone" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$log" 2>&1 ||
    fail "dpkg-buildpackage failed in $clone:
$(tail -n 30 "$log")"
ls "$folder"/tessolvane_*_*.deb >/dev/null 2>&1 || fail "dpkg-buildpackage made no tessolvane package"
echo "built $(cd "$folder" && ls ./*.deb | tr '\n' ' ')from $commit"
