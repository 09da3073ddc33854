#!/usr/bin/env bash
# The library file says which version it is: the .so in its gamekernels ELF
# note, the DLL in its VERSIONINFO resource (UTF-16 strings).
#   file_version.sh <library> <version>
set -euo pipefail
library=$1
version=$2
case "$library" in
  *.dll)
    # The resource's strings, one per line.
    strings=$(strings -e l "$library")
    for key in FileVersion ProductVersion; do
      found=$(grep -A1 -x "$key" <<<"$strings" | tail -n 1)
      if [ "$found" != "$version" ]; then
        echo "VERSIONINFO $key is '$found', expected $version"
        exit 1
      fi
    done
    ;;
  *)
    # readelf prints the description bytes in hex: the version and its NUL.
    expected=$(printf '%s\0' "$version" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
    found=$(readelf -n -W "$library" | sed -n 's/^ *gamekernels .*description data: *\(.*[^ ]\) *$/\1/p')
    if [ "$found" != "$expected" ]; then
      echo "gamekernels note holds '$found', expected '$expected' ($version)"
      exit 1
    fi
    ;;
esac
echo "version $version"
