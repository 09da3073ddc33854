#!/usr/bin/env bash
# The Windows DLL: named <32 hex digits>.dll after the MD5 of its export
# list, its export directory carries that name, it exports exactly the names
# of export_names.txt, imports nothing and has no entry point.
#   pe_exports.sh <dll> <export_names.txt> <objdump>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/export_list.sh"
dll=$1
names=$2
objdump=$3
status=0
fail() { echo "$*"; status=1; }

file_name=$(basename "$dll")
[[ "$file_name" =~ ^[0-9a-f]{32}\.dll$ ]] || fail "file name $file_name is not <32 hex digits>.dll"
digest=$(md5sum < "$names" | cut -c1-32)
[ "$file_name" = "$digest.dll" ] || fail "file name $file_name, but the export list hashes to $digest"

headers=$("$objdump" -p "$dll")
directory_name=$(awk '/^Name[ \t]/ { print $NF; exit }' <<<"$headers")
[ "$directory_name" = "$file_name" ] || fail "export directory names the module '$directory_name'"

# The name pointer table lists "[ordinal] name" lines.
exported=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
  sed -n 's/^[ \t]*\[ *[0-9]\+\] \(.*\)$/\1/p' | sort)
compare_export_list "$exported" "$names" || status=1

# Import, import address table and delay-import directories all empty, and
# no import section at all.
for entry in 1 c d; do
  line=$(grep -E "^Entry $entry " <<<"$headers" || true)
  [[ "$line" =~ ^Entry\ $entry\ 0+\ 0+\  ]] || fail "data directory not empty: $line"
done
if grep -qE 'DLL Name:|There is an import table' <<<"$headers"; then
  fail "the DLL has an import table:"
  sed -n '/The Import Tables/,/^$/p' <<<"$headers"
fi
sections=$("$objdump" -h "$dll")
if grep -qE '^ +[0-9]+ \.idata' <<<"$sections"; then fail "the DLL has an .idata section"; fi

entry_point=$(awk '/^AddressOfEntryPoint/ { print $2 }' <<<"$headers")
[[ "$entry_point" =~ ^0+$ ]] || fail "AddressOfEntryPoint is $entry_point"
exit $status
