#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, for ctest:
#   wine-run.sh <prefix folder> <program.exe> [arguments...]
# The Wine prefix is private to the build folder and made on first use
# (under a lock, since ctest may start several programs at once). Nothing is
# shown and nothing is asked: no display, no Mono or Gecko installers, no
# debug output, no stdin. Works as root and on a machine that has never run
# Wine. The program's exit status is this script's exit status.
set -euo pipefail

prefix=$1
shift

wine=
for candidate in /usr/lib/wine/wine64 wine64 wine; do
  if command -v "$candidate" >/dev/null 2>&1; then wine=$(command -v "$candidate"); break; fi
done
wineserver=
for candidate in /usr/lib/wine/wineserver64 wineserver64 wineserver; do
  if command -v "$candidate" >/dev/null 2>&1; then wineserver=$(command -v "$candidate"); break; fi
done
if [ -z "$wine" ] || [ -z "$wineserver" ]; then
  echo "wine-run: Wine is not installed (scripts/setup installs it)" >&2
  exit 2
fi

export WINEPREFIX=$prefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINESERVER=$wineserver
unset DISPLAY WAYLAND_DISPLAY
# Wine wants a home folder; CI may run without one.
export HOME=${HOME:-$prefix}

mkdir -p "$prefix"
(
  flock 9
  if [ ! -f "$prefix/.initialized" ]; then
    "$wine" wineboot --init </dev/null >/dev/null 2>&1 || true
    "$wineserver" -w </dev/null >/dev/null 2>&1 || true
    if [ ! -f "$prefix/system.reg" ]; then
      echo "wine-run: could not create the Wine prefix $prefix" >&2
      exit 2
    fi
    touch "$prefix/.initialized"
  fi
) 9>"$prefix.lock"

# Wine starts helper processes (services, device manager) that live as long
# as the Wine server, a few seconds past the program, and inherit its output.
# Writing the output to a file instead keeps them from holding ctest's pipe
# open, so the test ends when the program ends.
log=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
"$wine" "$@" </dev/null >"$log" 2>&1 || status=$?
cat "$log"
exit $status
