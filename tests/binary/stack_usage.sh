#!/usr/bin/env bash
# Checks the radix sort's stack against the figure that the public header
# promises, from the compiler's own record of the sort's frames and calls
# (-fcallgraph-info=su, one .ci file per compiled object): the deepest
# chain of frames from the job's entry must fit kRadixSortStackBytes, and
# every frame of more than a page must probe its pages (an inline probe
# `or $0x0, (%rsp)` on Linux, a call of ___chkstk_ms on Windows, seen in
# the object by its relocation).
#   stack_usage.sh <objdump> <public header> <object>...
# Each <object> is a compiled radix_sort_keys.cpp; its .ci lies beside it.
set -euo pipefail
objdump=$1
header=$2
shift 2

figure=$(sed -n 's/.*kRadixSortStackBytes = \([0-9]*\);.*/\1/p' "$header")
if [ -z "$figure" ]; then
  echo "$header: no kRadixSortStackBytes"
  exit 1
fi

status=0
for object in "$@"; do
  case "$object" in
    *.obj) callgraph="${object%.obj}.ci" ;;
    *) callgraph="${object%.o}.ci" ;;
  esac
  if [ ! -f "$callgraph" ]; then
    echo "$object: no call graph $callgraph"
    exit 1
  fi
  # Frames "<symbol> <bytes> <static|dynamic...>" and calls "<from> <to>".
  report=$(awk '
    function symbol(title) { sub(/^.*:/, "", title); return title }
    /^node:/ {
      match($0, /title: "[^"]*"/); title = symbol(substr($0, RSTART + 8, RLENGTH - 9))
      bytes[title] = 0
      if (match($0, /[0-9]+ bytes \([a-z,]+\)/)) {
        split(substr($0, RSTART, RLENGTH), part, " ")
        bytes[title] = part[1]; kind[title] = part[3]
      }
      if (title != "__indirect_call" && kind[title] != "(static)") print "unbounded", title, kind[title]
    }
    /^edge:/ {
      match($0, /sourcename: "[^"]*"/); from = symbol(substr($0, RSTART + 13, RLENGTH - 14))
      match($0, /targetname: "[^"]*"/); to = symbol(substr($0, RSTART + 13, RLENGTH - 14))
      calls[from] = calls[from] " " to
    }
    function deepest(f,    n, k, list, best, d) {
      if (f in memo) return memo[f]
      best = 0
      n = split(calls[f], list, " ")
      for (k = 1; k <= n; ++k) { d = deepest(list[k]); if (d > best) best = d }
      memo[f] = bytes[f] + best
      return memo[f]
    }
    END {
      for (f in bytes) {
        if (f ~ /RadixSortKeys/) print "entry", f, deepest(f)
        if (bytes[f] > 4096) print "large", f, bytes[f]
      }
    }' "$callgraph")
  if grep -q '^unbounded' <<<"$report"; then
    echo "$object: a frame of unbounded size:"
    grep '^unbounded' <<<"$report"
    status=1
  fi
  entry=$(awk '$1 == "entry" { print $3 }' <<<"$report")
  if [ -z "$entry" ]; then
    echo "$object: RadixSortKeys not in $callgraph"
    exit 1
  fi
  echo "$(basename "$(dirname "$(dirname "$(dirname "$object")")")"): deepest chain $entry bytes, figure $figure"
  if ((entry > figure)); then
    echo "$object: the sort's stack ($entry bytes) exceeds kRadixSortStackBytes ($figure)"
    status=1
  fi
  while read -r _ function size; do
    disassembly=$("$objdump" -d -r --no-show-raw-insn "--disassemble=$function" "$object")
    if ! grep -qE 'or[lq]? +\$0x0,(-?0x[0-9a-f]+)?\(%rsp\)|___chkstk_ms' <<<"$disassembly"; then
      echo "$object: $function opens $size bytes without probing its pages"
      status=1
    fi
  done < <(awk '$1 == "large"' <<<"$report")
done
exit $status
