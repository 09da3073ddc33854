#!/usr/bin/env bash
# The deepest stack any entry of the library needs, from the compiler's
# call-graph report (-fcallgraph-info=su, one .ci file per object): the sum
# of the frames along the deepest call chain inside the library, return
# addresses included. Calls through a pointer are the engine's services,
# whose stack is the engine's. Fails when the depth exceeds the limit the
# README promises, when a frame is not bounded, when a chain recurses, or
# when a callee has no frame in the report.
#
# RadixSortKeys (both groups) and what it calls are held to the sort's own
# figure, GK_RADIX_SORT_STACK_BYTES in the public C header, instead: its
# partition keeps a buffer of more than a page. Any frame of a page or more
# must probe its pages in order (an inline `or $0x0, (%rsp)` on Linux, a
# call of ___chkstk_ms on Windows, seen by its relocation), so that it never
# steps over a guard page.
#   stack_usage.sh <objdump> <limit in bytes> <gamekernels.h> <the library's object files>...
# Each object's report sits beside it: foo.cpp.o (or .obj) has foo.cpp.ci.
set -euo pipefail
objdump=$1
limit=$2
header=$3
shift 3
sortLimit=$(sed -n 's/.*GK_RADIX_SORT_STACK_BYTES = \([0-9]*\).*/\1/p' "$header")
if [ -z "$sortLimit" ]; then
  echo "$header: no GK_RADIX_SORT_STACK_BYTES"
  exit 1
fi
reports=()
for object in "$@"; do
  report=${object%.*}.ci
  if [ ! -f "$report" ]; then echo "no call-graph report $report"; exit 1; fi
  reports+=("$report")
done
status=0
result=$(awk -v limit="$limit" -v sortLimit="$sortLimit" '
  # node: { title: "<symbol>" label: "<name>\n<file:line>\n<N> bytes (<kind>)" }
  /^node: / {
    if (!match($0, /title: "[^"]*"/)) next
    title = substr($0, RSTART + 8, RLENGTH - 9)
    if (!match($0, /\\n[0-9]+ bytes \([a-z,]+\)/)) next
    split(substr($0, RSTART + 2, RLENGTH - 3), field, / bytes \(/)
    # Weak and local functions carry "<file>:" before the symbol.
    symbol = title; sub(/^.*:/, "", symbol)
    if (field[1] + 0 > frame[symbol] + 0) frame[symbol] = field[1] + 0
    kind[symbol] = field[2]
    match($0, /label: "[^\\]*/); name[symbol] = substr($0, RSTART + 8, RLENGTH - 8)
    next
  }
  /^edge: / {
    match($0, /sourcename: "[^"]*"/); from = substr($0, RSTART + 13, RLENGTH - 14); sub(/^.*:/, "", from)
    match($0, /targetname: "[^"]*"/); to = substr($0, RSTART + 13, RLENGTH - 14); sub(/^.*:/, "", to)
    if (to == "__indirect_call") next
    calls[from] = calls[from] " " to
  }
  function depth(f,    n, i, callee, d, best) {
    if (f in done) return done[f]
    if (f in active) { print "recursion through " f; failed = 1; return 0 }
    if (!(f in frame)) { print "no frame reported for " f; failed = 1; return 0 }
    if (kind[f] !~ /^(static|dynamic,bounded)$/) { print name[f] ": frame is " kind[f]; failed = 1 }
    active[f] = 1
    best = 0
    n = split(calls[f], callee, " ")
    for (i = 1; i <= n; ++i) { d = depth(callee[i]); if (d > best) best = d }
    delete active[f]
    done[f] = frame[f] + best
    return done[f]
  }
  function markSort(f,    n, i, callee) {
    if (f in sorts) return
    sorts[f] = 1
    n = split(calls[f], callee, " ")
    for (i = 1; i <= n; ++i) markSort(callee[i])
  }
  END {
    for (f in frame) if (name[f] ~ /RadixSortKeys\(/) markSort(f)
    deepest = 0; sortDeepest = 0
    for (f in frame) {
      d = depth(f)
      if (f in sorts) {
        if (d > sortDeepest) { sortDeepest = d; sortWhere = name[f] }
      } else if (d > deepest) { deepest = d; where = name[f] }
      if (!(f in sorts) && frame[f] > largest) { largest = frame[f]; largestName = name[f] }
      if (frame[f] >= 4096) print "large " f " " frame[f]
    }
    printf "deepest call: %d bytes, in %s\n", deepest, where
    printf "largest frame outside the sort: %d bytes, in %s\n", largest, largestName
    printf "deepest sort call: %d bytes, in %s\n", sortDeepest, sortWhere
    if (deepest > limit) { printf "more than the %d bytes the README states\n", limit; failed = 1 }
    if (sortDeepest > sortLimit) { printf "more than the sort'"'"'s %d bytes\n", sortLimit; failed = 1 }
    exit failed
  }' "${reports[@]}") || status=1
grep -v '^large ' <<<"$result" || true
# Every frame of a page or more must probe its pages.
while read -r _ function size; do
  probed=0
  for object in "$@"; do
    disassembly=$("$objdump" -d -r --no-show-raw-insn "--disassemble=$function" "$object")
    grep -q "<$function>:" <<<"$disassembly" || continue
    if grep -qE 'or[lq]? +\$0x0,(-?0x[0-9a-f]+)?\(%rsp\)|___chkstk_ms' <<<"$disassembly"; then probed=1; fi
    break
  done
  if ((probed)); then
    echo "probed frame: $size bytes, in $function"
  else
    echo "$function opens $size bytes without probing its pages"
    status=1
  fi
done < <(grep '^large ' <<<"$result" || true)
exit $status
