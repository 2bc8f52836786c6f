#!/usr/bin/env bash
# Instructions per frame of a benchmark program, counted by valgrind's
# callgrind inside the measured frames only (bench::measuredFrame).
#   bench/instructions.sh PROGRAM [ARGUMENTS...]
# Prints the program's own report, then "N instructions per frame".
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: bench/instructions.sh PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
if ! command -v valgrind >/dev/null; then
  echo "instructions.sh: valgrind is not installed; no instruction count" >&2
  exit 0
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
# A program that reports a failed check still has its figure counted.
status=0
report=$(valgrind --tool=callgrind --collect-atstart=no --toggle-collect='bench::measuredFrame*' \
  --callgrind-out-file="$out" "$@" 2>/dev/null) || status=$?
echo "$report"
frames=$(grep -Eo '[0-9]+ frames' <<<"$report" | head -n 1 | cut -d' ' -f1)
total=$(grep -E '^(summary|totals):' "$out" | head -n 1 | awk '{print $2}')
echo "$((total / frames)) instructions per frame"
exit "$status"
