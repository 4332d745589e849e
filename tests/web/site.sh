#!/usr/bin/env bash
# Checks the page's folder as a server or a disk hands it out: the page and the one script it
# loads, nothing else, at most 1 MiB on disk and 300 KB as a server sends them gzipped, and a page
# that loads nothing from anywhere else.
#
# Usage: site.sh SITE_DIR
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: site.sh SITE_DIR" >&2
    exit 2
}
site=$1
faults=()

files=$(cd "$site" && find . -type f -printf '%P\n' | sort | tr '\n' ' ')
[ "$files" = "tessolvane.html tessolvane.js " ] ||
    faults+=("the folder holds '$files', not tessolvane.html and tessolvane.js")

raw=0
gzipped=0
for file in "$site"/*; do
    raw=$((raw + $(stat -c %s "$file")))
    gzipped=$((gzipped + $(gzip -9 -c "$file" | wc -c)))
done
[ "$raw" -le 1048576 ] || faults+=("it is $raw bytes, more than 1 MiB")
[ "$gzipped" -le 300000 ] || faults+=("it is $gzipped bytes gzipped, more than 300 KB")

# Every address the page names is its own script or data in place; anything with a scheme or a
# host would be a request elsewhere, which a page that writes and asks for nothing has no need of.
if grep -Eo '(src|href)="[^"]*"' "$site/tessolvane.html" | grep -Ev '^(src="tessolvane.js"|href="data:[^"]*")$'; then
    faults+=("the page loads more than its script")
fi

if [ ${#faults[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${faults[@]}" >&2
    exit 1
fi
echo "the page: $raw bytes, $gzipped gzipped"
