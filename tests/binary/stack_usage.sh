#!/usr/bin/env bash
# The deepest stack any entry of the library needs, from the compiler's
# call-graph report (-fcallgraph-info=su, one .ci file per object): the sum
# of the frames along the deepest call chain inside the library, return
# addresses included. Calls through a pointer are the engine's services,
# whose stack is the engine's. Fails when the depth exceeds the limit the
# README promises, when a frame is not bounded, when a chain recurses, or
# when a callee has no frame in the report.
#   stack_usage.sh <limit in bytes> <the library's object files>...
# Each object's report sits beside it: foo.cpp.o (or .obj) has foo.cpp.ci.
set -euo pipefail
limit=$1
shift
reports=()
for object in "$@"; do
  report=${object%.*}.ci
  if [ ! -f "$report" ]; then echo "no call-graph report $report"; exit 1; fi
  reports+=("$report")
done
awk -v limit="$limit" '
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
  END {
    deepest = 0
    for (f in frame) {
      d = depth(f)
      if (d > deepest) { deepest = d; where = name[f] }
      if (frame[f] > largest) { largest = frame[f]; largestName = name[f] }
    }
    printf "deepest call: %d bytes, in %s\n", deepest, where
    printf "largest frame: %d bytes, in %s\n", largest, largestName
    if (deepest > limit) { printf "more than the %d bytes the README states\n", limit; failed = 1 }
    if (largest >= 4096) { print "a frame of a page or more would need stack probes"; failed = 1 }
    exit failed
  }' "${reports[@]}"
