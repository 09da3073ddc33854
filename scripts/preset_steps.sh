# Shared by scripts/test and scripts/demo (sourced, not run): each preset's
# configure and build output is kept in build/<preset>.log rather than shown
# or dropped, and a failing step prints the log's tail, where Ninja puts the
# failing command and the compiler's errors.

preset_log() { echo "build/$1.log"; }

# preset_log_start <preset>: starts a fresh log for this run.
preset_log_start() {
  mkdir -p build
  : >"$(preset_log "$1")"
}

# preset_step <preset> <step name> <command...>: runs the command with its
# output appended to the preset's log; on failure prints the tail.
preset_step() {
  local preset=$1 step=$2 log
  shift 2
  log=$(preset_log "$preset")
  echo "\$ $*" >>"$log"
  if "$@" >>"$log" 2>&1; then
    return 0
  fi
  # Ninja marks the failing command with "FAILED:" and prints the compiler's
  # errors after it; show from there, else the log's last lines.
  local first
  first=$(grep -n -m 1 '^FAILED: ' "$log" | cut -d : -f 1)
  if [ -n "$first" ]; then
    echo "$preset: $step failed; from the first failing command in $log:"
    tail -n "+$first" "$log" | head -n 60 | sed 's/^/  | /'
  else
    echo "$preset: $step failed; last lines of $log:"
    tail -n 40 "$log" | sed 's/^/  | /'
  fi
  return 1
}

# preset_tests <preset> <command...>: runs a test command with its output
# both shown and appended to the preset's log.
preset_tests() {
  local preset=$1 log
  shift
  log=$(preset_log "$preset")
  echo "\$ $*" >>"$log"
  "$@" 2>&1 | tee -a "$log"
}
