# Sourced by the export checks of both library files.
# compare_export_list <exported names, one a line> <export_names.txt>:
# prints how the two lists differ and both counts; fails when they differ.
compare_export_list() {
  local exported=$1 names=$2 expected result=0
  expected=$(sort "$names")
  if [ "$exported" != "$expected" ]; then
    echo "exports differ from $names (< expected, > exported):"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$exported") || true
    result=1
  fi
  echo "exports: $(printf '%s\n' "$exported" | grep -c .) (expected $(grep -c . "$names"))"
  return $result
}
