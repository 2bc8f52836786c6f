#!/usr/bin/env bash
# Fails when a folder includes from a folder above it, or when the JSON library
# shows outside the engine. The layers, lowest first; each may include only
# itself and the ones before it.
#   scripts/check_layers.sh [SOURCE_DIR]
set -euo pipefail

cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}"

layers=(engine level player frontend core scenes app)
status=0

# Prints the offending include lines (file:line:text) of one folder.
includes_from() {
  local folder="$1" pattern="$2"
  grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)/" "$folder" || true
}

report() {
  local found="$1" why="$2"
  [[ -z "$found" ]] && return
  while IFS= read -r line; do echo "$line    <- $why" >&2; done <<<"$found"
  status=1
}

for ((i = 0; i < ${#layers[@]}; i++)); do
  above=("${layers[@]:i+1}")
  [[ ${#above[@]} -eq 0 ]] && continue
  pattern=$(IFS='|'; echo "${above[*]}")
  report "$(includes_from "${layers[i]}" "$pattern")" "${layers[i]}/ may not include from a layer above it"
done

for folder in "${layers[@]:1}" tests bench fuzz; do
  report "$(includes_from "$folder" nlohmann)" "the JSON library stays inside the engine"
done

exit "$status"
