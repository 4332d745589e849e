#!/usr/bin/env bash
# Builds the Debian package a second time, from another clone in another folder (another path,
# another length) and later than the first build, and checks that every package file is the same
# to the byte as the first build's. Usage: reproducible.sh SOURCE_TREE FIRST_BUILD_FOLDER
set -euo pipefail
source_tree=$1
first=$2
here=$(dirname "$0")
# shellcheck source=scripts/common.sh
. "$here/../../scripts/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

firsts=("$first"/*.deb)
[ -e "${firsts[0]}" ] || fail "no first build in $first (the install.deb_package test makes it)"
second=$work/a/second/and/longer/folder
"$here/build_deb.sh" "$source_tree" "$second" tessolvane-again

names() { (cd "$1" && ls ./*.deb); }
[ "$(names "$first")" = "$(names "$second")" ] ||
    fail "the two builds made different package files: $(names "$first" | tr '\n' ' ')and $(names "$second" | tr '\n' ' ')"
failed=0
for deb in "${firsts[@]}"; do
    name=$(basename "$deb")
    other=$second/$name
    read -r sum _ < <(sha256sum "$deb")
    read -r other_sum _ < <(sha256sum "$other")
    if [ "$sum" = "$other_sum" ]; then
        echo "same: $name $sum"
        continue
    fi
    failed=$((failed + 1))
    echo "FAIL: $name differs between the two builds ($sum, then $other_sum)" >&2
    # Where they differ: the member list with owners and times, then each member's checksum.
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$other") >&2 || true
    mkdir -p "$work/x1" "$work/x2"
    dpkg-deb -R "$deb" "$work/x1/$name" && dpkg-deb -R "$other" "$work/x2/$name"
    (cd "$work/x1/$name" && find . -type f -exec sha256sum {} + | sort -k2) >"$work/sums1"
    (cd "$work/x2/$name" && find . -type f -exec sha256sum {} + | sort -k2) >"$work/sums2"
    diff "$work/sums1" "$work/sums2" >&2 || true
done
[ "$failed" -eq 0 ] || exit 1
echo "${#firsts[@]} passed, 0 failed"
