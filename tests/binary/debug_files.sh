#!/usr/bin/env bash
# The shipped library carries no debug sections and no symbol table, and
# points at its debug file <library>.debug beside it through .gnu_debuglink
# (name and CRC-32 of that file), which holds the DWARF and the symbols.
# Linux: the .so and its debug file carry the same GNU build id. Windows: a
# CodeView debug directory entry names <hash>.pdb by its bare file name; the
# PDB sits beside the DLL and its GUID and age match the entry.
#   debug_files.sh <objdump> <objcopy> <ar> <library>
set -euo pipefail
objdump=$1
objcopy=$2
ar=$3
library=$4
debug_file=$library.debug
status=0
fail() { echo "$*"; status=1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/debug_files.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

sections() { "$objdump" -h "$1" | awk '$1 ~ /^[0-9]+$/ { print $2 }'; }
shipped_sections=$(sections "$library")
debug_sections=$(grep '^\.debug' <<<"$shipped_sections" || true)
[ -z "$debug_sections" ] || fail "$library carries debug sections:" $debug_sections
symbol_table=$("$objdump" -t "$library")
grep -qx 'no symbols' <<<"$symbol_table" || fail "$library still has a symbol table"

# .gnu_debuglink: the file name, NUL, padding to 4 bytes, the CRC-32 (little-endian).
[ -f "$debug_file" ] || fail "no debug file $debug_file"
if grep -qx '\.gnu_debuglink' <<<"$shipped_sections"; then
  "$objcopy" --dump-section ".gnu_debuglink=$scratch/link" "$library" "$scratch/copy"
  linked_name=$(tr '\0' '\n' <"$scratch/link" | head -n 1)
  [ "$linked_name" = "$(basename "$debug_file")" ] || fail ".gnu_debuglink names '$linked_name'"
  linked_crc=$(tail -c 4 "$scratch/link" | od -An -tx1 | tr -d ' \n')
  # gzip's trailer holds the same CRC-32 of the data, also little-endian.
  actual_crc=$(gzip -c <"$debug_file" | tail -c 8 | head -c 4 | od -An -tx1 | tr -d ' \n')
  [ "$linked_crc" = "$actual_crc" ] || fail ".gnu_debuglink CRC $linked_crc, debug file CRC $actual_crc"
else
  fail "$library has no .gnu_debuglink"
fi
if [ -f "$debug_file" ]; then
  grep -qx '\.debug_info' < <(sections "$debug_file") || fail "$debug_file has no .debug_info"
  [ "$("$objdump" -t "$debug_file" | grep -c ' F \|(ty  *20)')" -gt 0 ] || fail "$debug_file has no function symbols"
fi

if [ "$(head -c 4 "$library" | od -An -tx1 | tr -d ' ')" = 7f454c46 ]; then
  build_id() { readelf -n "$1" | sed -n 's/^ *Build ID: \([0-9a-f]*\)$/\1/p'; }
  shipped_id=$(build_id "$library")
  [ ${#shipped_id} -eq 40 ] || fail "$library has no 160-bit build id ('$shipped_id')"
  [ -f "$debug_file" ] && [ "$(build_id "$debug_file")" != "$shipped_id" ] && fail "$debug_file has another build id"
  echo "build id: $shipped_id"
else
  # "(format RSDS signature <GUID as 32 hex digits> age <n> pdb <name>)"
  codeview=$("$objdump" -p "$library" | sed -n 's/^(format RSDS signature \([0-9a-f]*\) age \([0-9]*\) pdb \(.*\))$/\1 \2 \3/p')
  read -r guid age pdb_name <<<"$codeview" || true
  pdb=$(cd "$(dirname "$library")" && pwd)/$(basename "$library" .dll).pdb
  if [ -z "$codeview" ]; then
    fail "$library has no CodeView debug directory entry"
  elif [ "$pdb_name" != "$(basename "$pdb")" ]; then
    fail "the CodeView entry names '$pdb_name', not $(basename "$pdb")"
  elif [ ! -f "$pdb" ]; then
    fail "no PDB $pdb"
  else
    [ "$(head -c 24 "$pdb")" = "Microsoft C/C++ MSF 7.00" ] || fail "$pdb is not an MSF 7.00 file"
    # Stream 1 of the PDB, the info stream: version, time, age, GUID.
    (cd "$scratch" && "$ar" x "$pdb" 0001)
    bytes=$(od -An -tx1 -j 8 -N 20 "$scratch/0001" | tr -d ' \n')
    pdb_age=$((16#${bytes:6:2}${bytes:4:2}${bytes:2:2}${bytes:0:2}))
    # The GUID's first three fields are little-endian, the last eight bytes in order.
    g=${bytes:8}
    pdb_guid=${g:6:2}${g:4:2}${g:2:2}${g:0:2}${g:10:2}${g:8:2}${g:14:2}${g:12:2}${g:16}
    [ "$pdb_guid" = "$guid" ] || fail "the PDB's GUID $pdb_guid differs from the DLL's $guid"
    [ "$pdb_age" = "$age" ] || fail "the PDB's age $pdb_age differs from the DLL's $age"
  fi
  echo "CodeView: GUID $guid age $age pdb $pdb_name"
fi
echo "debug file: $(basename "$debug_file")"
exit $status
