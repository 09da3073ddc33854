#!/usr/bin/env bash
# Installs a build folder into a temporary prefix, builds examples/minimal_host
# from that prefix alone, runs it and compares what it prints.
#   minimal_host.sh <build folder> <expected output> [<toolchain file> <runner>...]
# With a toolchain file the example is cross-built and run through the
# runner (the Wine runner for Windows). The package is found through
# gamekernels_DIR, which a toolchain's re-rooted package search leaves alone.
set -euo pipefail
build=$(cd "$1" && pwd)
expected=$2
toolchain=${3:-}
runner=("${@:4}")
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/gk-minimal-host.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix"
configure=(-S "$root/examples/minimal_host" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -Dgamekernels_DIR="$prefix/lib/cmake/gamekernels")
if [ -n "$toolchain" ]; then configure+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain"); fi
cmake "${configure[@]}"
cmake --build "$work/build"

# Built from the installed package only: no include path into this tree.
if grep -F -e "$root/include" -e "$build/" "$work/build/compile_commands.json"; then
  echo "the example was compiled with a path into the source or build tree"
  exit 1
fi

program=$work/build/minimal_host
if [ -n "$toolchain" ]; then program=$program.exe; fi
# A Windows program writes CR LF line ends.
output=$("${runner[@]}" "$program" | tr -d '\r')
echo "$output"
if [ "$output" != "$(cat "$expected")" ]; then
  echo "expected:"
  cat "$expected"
  exit 1
fi
