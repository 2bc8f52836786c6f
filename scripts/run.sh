#!/usr/bin/env bash
# Installs what is missing, builds and runs Stormy Sea. Arguments go to the
# game; with none it opens the game's window on the start screen.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

dir="${BUILD_DIR:-build}"
scripts/install-deps.sh
scripts/build.sh "$dir" >&2

exec "$dir/stormysea" "$@"
