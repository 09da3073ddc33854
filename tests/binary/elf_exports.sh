#!/usr/bin/env bash
# The Linux library exports exactly the names of export_names.txt, leaves
# no symbol undefined and needs no other shared object.
#   elf_exports.sh <libgamekernels.so> <export_names.txt>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/export_list.sh"
library=$1
names=$2
status=0

# Defined dynamic symbols: Ndx is a section number, not UND.
exported=$(readelf --dyn-syms -W "$library" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $8 != "" { print $8 }' | sort)
compare_export_list "$exported" "$names" || status=1

undefined=$(readelf --dyn-syms -W "$library" | awk '$1 ~ /^[0-9]+:$/ && $7 == "UND" && $8 != "" { print $8 }')
if [ -n "$undefined" ]; then
  echo "undefined symbols:"; echo "$undefined"
  status=1
fi

needed=$(readelf -d -W "$library" | grep '(NEEDED)' || true)
if [ -n "$needed" ]; then
  echo "needs other shared objects:"; echo "$needed"
  status=1
fi
exit $status
