#!/usr/bin/env bash
# Configures and builds Stormy Sea with Ninja.
#   scripts/build.sh [--sanitize] [BUILD_DIR]
# The folder defaults to $BUILD_DIR, else build (RelWithDebInfo). With
# --sanitize it defaults to build-asan (Debug, AddressSanitizer and
# UndefinedBehaviorSanitizer), so the two builds never share a cache.
# A relative folder is taken from the repository root.
set -euo pipefail

usage() {
  echo "usage: scripts/build.sh [--sanitize] [BUILD_DIR]"
}

sanitize=0
dir=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --sanitize) sanitize=1 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "build.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    *)
      if [[ -n "$dir" ]]; then
        echo "build.sh: only one build folder can be given" >&2; usage >&2; exit 2
      fi
      dir="$1" ;;
  esac
  shift
done

cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [[ $sanitize -eq 1 ]]; then
  dir="${dir:-build-asan}"
  options=(-DCMAKE_BUILD_TYPE=Debug -DSTORMYSEA_SANITIZE=ON)
else
  dir="${dir:-${BUILD_DIR:-build}}"
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTORMYSEA_SANITIZE=OFF)
fi

cmake -S . -B "$dir" -G Ninja "${options[@]}"
cmake --build "$dir" --parallel "$(nproc)"
