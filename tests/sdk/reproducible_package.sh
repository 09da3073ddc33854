#!/usr/bin/env bash
# scripts/package gives byte-identical archives from two copies of the tree
# in different folders (different path lengths too, so that a path left in
# a file would also shift everything after it).
#   reproducible_package.sh [work folder]
# The copies hold the working tree's tracked and untracked (not ignored)
# files, so uncommitted changes are tested as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$(mktemp -d "${TMPDIR:-/tmp}/gk-package.XXXXXX")}
mkdir -p "$work"

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
copies=("$work/a/gamekernels" "$work/second-clone/somewhere/deeper/gk")
for copy in "${copies[@]}"; do
  rm -rf "$copy"
  mkdir -p "$copy"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -C "$copy" -xf -
  echo "== scripts/package in $copy"
  "$copy/scripts/package"
done

status=0
first=${copies[0]}/dist
second=${copies[1]}/dist
for file in "$first"/*; do
  name=$(basename "$file")
  if cmp -s "$file" "$second/$name"; then
    echo "identical: $name"
  else
    echo "differs:   $name"
    status=1
  fi
done
[ "$(ls "$first")" = "$(ls "$second")" ] || { echo "the two dist/ folders hold different files"; status=1; }
if ((status == 0)); then rm -rf "$work"; else echo "the two trees are kept in $work"; fi
exit $status
