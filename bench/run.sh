#!/usr/bin/env bash
# Runs the frame benchmarks of a build: the synthetic scene with and without
# its scripted objects, and the level as it is played; then, where valgrind is
# installed, counts each one's instructions per frame.
#   bench/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
dir="${1:-build}"
runs=(
  "$dir/stormysea_synthetic_bench"
  "$dir/stormysea_synthetic_bench --without-scripted-objects"
  "$dir/stormysea_level_bench"
)

status=0
for run in "${runs[@]}"; do
  # shellcheck disable=SC2086
  $run || status=1
done
if command -v valgrind >/dev/null; then
  for run in "${runs[@]}"; do
    # shellcheck disable=SC2086
    bench/instructions.sh $run | tail -n 1 | sed "s|^|${run#"$dir/"}: |" || status=1
  done
else
  echo "run.sh: valgrind is not installed; no instruction counts" >&2
fi
exit "$status"
