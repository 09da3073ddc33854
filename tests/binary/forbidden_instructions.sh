#!/usr/bin/env bash
# Fails if the disassembly of the given files holds a fused multiply-add
# (FMA3 or FMA4, any form) or an approximate reciprocal or reciprocal square
# root (SSE, VEX or EVEX form). Either would change result bits between the
# variant groups.
#   forbidden_instructions.sh <objdump> <file>...
set -euo pipefail
objdump=$1
shift

forbidden='^v?f(n?m(add|sub))|^v?r(cp|sqrt)(14|28)?(ps|ss|pd|sd)$'
found=0
for file in "$@"; do
  # Disassembly lines are "  address:<tab>mnemonic operands".
  disassembly=$("$objdump" -d --no-show-raw-insn "$file")
  mnemonics=$(sed -n 's/^ *[0-9a-f]\+:\t\([a-z0-9.{}]\+\).*/\1/p' <<<"$disassembly")
  if [ -z "$mnemonics" ]; then
    echo "$file: no instructions found in the disassembly"
    exit 1
  fi
  hits=$(grep -E "$forbidden" <<<"$mnemonics" || true)
  if [ -n "$hits" ]; then
    count=$(printf '%s\n' "$hits" | wc -l)
    found=$((found + count))
    printf '%s\n' "$hits" | sort | uniq -c | sed "s|^|$(basename "$file"): |"
  fi
done
echo "forbidden instructions: $found"
((found == 0))
