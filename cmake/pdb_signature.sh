#!/usr/bin/env bash
# Replaces the PDB's signature, the link time that ld writes into the PDB
# info stream, with the first four bytes of the PDB's GUID, so that a
# rebuild gives the same PDB. Debuggers match a PDB to its DLL by GUID and
# age (the DLL's CodeView entry), never by this field.
#   pdb_signature.sh <file.pdb>
# The PDB is an MSF file: a superblock (block size at byte 32, block map
# address at byte 52), a block map naming the stream directory's blocks,
# and the directory (stream count, stream sizes, each stream's blocks).
# Stream 1, the info stream, holds version, signature, age and GUID.
set -euo pipefail
pdb=$1

u32() { od -An -tu4 -j "$1" -N4 "$pdb" | tr -d ' '; }

magic=$(head -c 24 "$pdb")
if [ "$magic" != "Microsoft C/C++ MSF 7.00" ]; then
  echo "pdb_signature: $pdb is not an MSF 7.00 file" >&2
  exit 1
fi
block_size=$(u32 32)
block_map=$(u32 52)
directory=$(($(u32 $((block_map * block_size))) * block_size))
streams=$(u32 "$directory")
stream0_size=$(u32 $((directory + 4)))
if ((stream0_size == 4294967295)); then stream0_size=0; fi
stream0_blocks=$(((stream0_size + block_size - 1) / block_size))
info=$(($(u32 $((directory + 4 + 4 * streams + 4 * stream0_blocks))) * block_size))
version=$(u32 "$info")
if ((version != 20000404)); then
  echo "pdb_signature: $pdb: unexpected info stream version $version" >&2
  exit 1
fi
# Signature at +4, age at +8, GUID from +12.
dd if="$pdb" of="$pdb" bs=1 skip=$((info + 12)) seek=$((info + 4)) count=4 conv=notrunc status=none
