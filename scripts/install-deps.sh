#!/usr/bin/env bash
# Installs what Stormy Sea needs to build and test, from Debian 12's packages.
# Quiet and quick when everything is already there, so the other scripts can
# call it every time.
set -euo pipefail

# Everything the build, the game and the tests need.
PACKAGES=(
  cmake
  ninja-build
  g++
  make
  pkg-config
  libgtest-dev
  libbenchmark-dev
  libgmock-dev
  nlohmann-json3-dev
  libglm-dev
  libbullet-dev
  libsdl2-dev
  libepoxy-dev
  libgl1-mesa-dri
  libfreetype-dev
  libharfbuzz-dev
  libpng-dev
  fonts-dejavu-core
  fonts-lohit-deva
  # The benchmarks' instructions per frame (bench/instructions.sh).
  valgrind
  # The fuzz targets (scripts/fuzz.sh) build with clang and its libFuzzer.
  clang
  libclang-rt-14-dev
)

die() {
  echo "install-deps: $*" >&2
  exit 1
}

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  die "this script needs apt-get and dpkg-query (Debian 12); install these packages by hand: ${PACKAGES[*]}"
fi

missing=()
for package in "${PACKAGES[@]}"; do
  # A removed package can still be known to dpkg ("deinstall ok config-files"),
  # so only the exact installed status counts.
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

# sudo drops the environment, so the non-interactive setting goes through env.
if [[ $(id -u) -eq 0 ]]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1; then
  # Without a terminal nobody can type a password: fail now rather than hang.
  if ! sudo -n true 2>/dev/null && [[ ! -t 0 ]]; then
    die "missing packages (${missing[*]}) need root, and sudo wants a password but there is no terminal to ask on; run this script as root or from a terminal"
  fi
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  die "missing packages (${missing[*]}) need root; run this script as root, or install sudo"
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
