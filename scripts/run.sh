#!/usr/bin/env bash
# Installs what is missing, builds and runs Stormy Sea. Arguments go to the
# game; with none it plays ten seconds headless.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

dir="${BUILD_DIR:-build}"
scripts/install-deps.sh
scripts/build.sh "$dir" >&2

if [[ $# -eq 0 ]]; then
  set -- --headless --frames 600
fi
exec "$dir/stormysea" "$@"
