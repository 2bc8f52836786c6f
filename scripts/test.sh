#!/usr/bin/env bash
# Builds Stormy Sea twice, normally and with the sanitizers, and runs the whole
# test suite in each, then runs each fuzz target briefly (scripts/fuzz.sh).
# Ends with one line "N passed, M failed" over all of it.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(nproc)
passed=0
failed=0
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Runs ctest in the given folder (extra arguments are environment settings)
# and adds its counts to the totals.
run_suite() {
  local dir="$1"
  shift
  local rc=0
  # A hung test must not hold up the run; tests that need longer say so.
  env "$@" ctest --test-dir "$dir" --output-on-failure --no-tests=error \
    --timeout "${TEST_TIMEOUT:-300}" -j"$jobs" 2>&1 | tee "$log" || rc=$?
  local summary
  summary=$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [[ -n "$summary" ]]; then
    local bad total
    read -r bad _ _ _ _ total <<<"$summary"
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    [[ $bad -eq 0 ]] || status=1
  else
    echo "test.sh: ctest in $dir gave no summary" >&2
    status=1
  fi
  [[ $rc -eq 0 ]] || status=1
}

finish() {
  echo "$passed passed, $failed failed"
  exit "$status"
}

scripts/install-deps.sh

if scripts/build.sh build; then
  run_suite build
else
  echo "test.sh: the normal build failed" >&2
  status=1
  finish
fi

if scripts/build.sh --sanitize build-asan; then
  run_suite build-asan \
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  echo "test.sh: the sanitizer build failed" >&2
  status=1
fi

# Each fuzz target for a short fixed time ($FUZZ_SECONDS, 15 by default), in a
# clang build with the sanitizers; each counts as one test.
for target in save_store input_capture po_parser; do
  if scripts/fuzz.sh --seconds "${FUZZ_SECONDS:-15}" "$target"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    status=1
  fi
done

finish
