#!/usr/bin/env bash
# Every function in the library's .text has unwind information: on Linux an
# FDE of .eh_frame covers all of its bytes, on Windows a RUNTIME_FUNCTION
# entry of .pdata starts at or covers its first byte (a COFF symbol has no
# size). Without it an exception thrown by an engine service cannot pass
# the library's frames, and debuggers, profilers and crash reporters read a
# wrong return address. Lists every function that has none.
#   unwind_coverage.sh <objdump> <file with the symbol table> <library>
# The symbol table comes from the debug file (or from an unstripped link);
# the unwind information from the library as shipped.
set -euo pipefail
objdump=$1
symbols=$2
library=$3

format=pe
[ "$(head -c 4 "$library" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] && format=elf

# Both lists as lines of "start end [name]", addresses in decimal (awk here
# may be mawk: no strtonum, so hexadecimal is read digit by digit).
hex='function hex(s,  i, v) { v = 0; sub(/^0x/, "", s)
  for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return v }'
if [ $format = elf ]; then
  text_index=$(readelf -SW "$symbols" | sed -n 's/^ *\[ *\([0-9]\+\)\] \.text .*/\1/p')
  functions=$(readelf -Ws "$symbols" | awk -v text="$text_index" "$hex"'
    /^Symbol table / { static = /\.symtab/ }
    static && $4 == "FUNC" && $7 == text { printf "%.0f %.0f %s\n", hex($2), hex($2) + $3, $8 }')
  # -wN: the FDEs of this file only, not of the debug file it links to.
  covered=$(readelf -wN --debug-dump=frames "$library" |
    sed -n 's/.* FDE cie=[0-9a-f]* pc=\([0-9a-f]*\)\.\.\([0-9a-f]*\)$/\1 \2/p' |
    awk "$hex"'{ printf "%.0f %.0f\n", hex($1), hex($2) }')
else
  text_vma=$("$objdump" -h "$library" | awk '$2 == ".text" { print $4 }')
  # COFF symbol values are offsets into their section; type 0x20 is a function.
  functions=$("$objdump" -t "$symbols" | awk -v base="$text_vma" "$hex"'
    /\(sec +1\)/ && /\(ty +20\)/ { start = hex(base) + hex($(NF - 1))
      printf "%.0f %.0f %s\n", start, start + 1, $NF }')
  covered=$("$objdump" -p "$library" | sed -n '/^The Function Table/,/^$/p' |
    awk "$hex"'$1 ~ /^[0-9a-f]+:$/ { printf "%.0f %.0f\n", hex($2), hex($3) }')
fi
# The unwinder finds the tables through the program header (the sorted
# search table of .eh_frame_hdr) or the exception directory, not by name.
if [ $format = elf ]; then
  headers=$(readelf -lW "$library")
  grep -q '^ *GNU_EH_FRAME ' <<<"$headers" || { echo "$library: no PT_GNU_EH_FRAME segment"; exit 1; }
else
  headers=$("$objdump" -p "$library")
  grep -qE '^Entry 3 0*[1-9a-f][0-9a-f]* 0*[1-9a-f]' <<<"$headers" || { echo "$library: empty exception directory"; exit 1; }
fi
if [ -z "$functions" ]; then
  echo "$symbols: no function symbols in .text"
  exit 1
fi

# A function is covered when one range holds all of [start, end).
uncovered=$(awk '
  FILENAME == ARGV[1] { ranges++; begin[ranges] = $1 + 0; end[ranges] = $2 + 0; next }
  { start = $1 + 0; stop = $2 + 0; found = 0
    for (i = 1; i <= ranges && !found; ++i) found = begin[i] <= start && stop <= end[i]
    if (!found) print $3 }' <(printf '%s\n' "$covered" | grep .) <(printf '%s\n' "$functions"))

echo "functions in .text: $(printf '%s\n' "$functions" | wc -l), unwind ranges: $(printf '%s\n' "$covered" | grep -c .)"
if [ -n "$uncovered" ]; then
  printf '%s\n' "$uncovered" | sed 's/^/no unwind information: /'
fi
echo "functions without unwind information: $(printf '%s\n' "$uncovered" | grep -c .)"
[ -z "$uncovered" ]
