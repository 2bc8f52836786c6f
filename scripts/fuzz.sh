#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the sanitizers (build-fuzz) and
# runs each for a fixed time, starting from its seed corpus in fuzz/corpus.
#   scripts/fuzz.sh [--seconds N] [TARGET...]
# Targets: save_store input_capture po_parser (all by default); --seconds
# defaults to $FUZZ_SECONDS, else 15. New inputs go to a scratch folder, never
# into the tree; an input that breaks a target is kept as
# build-fuzz/findings/<target>-crash-<hash>. Exits non-zero if any target failed.
set -euo pipefail

usage() {
  echo "usage: scripts/fuzz.sh [--seconds N] [TARGET...]"
}

seconds="${FUZZ_SECONDS:-15}"
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: --seconds needs a whole number" >&2; exit 2; }
      seconds="$2"
      shift ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "fuzz.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
[[ ${#targets[@]} -gt 0 ]] || targets=(save_store input_capture po_parser)

cd "$(dirname "${BASH_SOURCE[0]}")/.."

dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DSTORMYSEA_SANITIZE=ON -DSTORMYSEA_FUZZ=ON -DSTORMYSEA_TESTS=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

findings="$dir/findings"
mkdir -p "$findings"
# The save store's target writes a file per input: memory is much faster than the disk.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

status=0
for target in "${targets[@]}"; do
  scratch=$(mktemp -d)
  if ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$scratch" "fuzz/corpus/$target" >"$scratch.log" 2>&1; then
    echo "fuzz.sh: $target passed ($(grep -Eo 'stat::number_of_executed_units: [0-9]+' "$scratch.log" | grep -Eo '[0-9]+') runs in ${seconds} s)"
  else
    tail -n 40 "$scratch.log" >&2
    echo "fuzz.sh: $target FAILED; the input is in $findings" >&2
    status=1
  fi
  rm -rf "$scratch" "$scratch.log"
done
exit "$status"
