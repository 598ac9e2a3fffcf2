#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the desktop game need.
# Idempotent: a second run only checks. Works as root or through sudo.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config clang-format
  # engine and platform libraries
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev libbullet-dev
  libsqlite3-dev sqlite3 libstb-dev fonts-dejavu-core fonts-lato libglm-dev nlohmann-json3-dev
  libspdlog-dev libfmt-dev libcli11-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev time
  # headless window, screenshots and sound checks
  xvfb xauth mesa-utils x11-apps imagemagick sox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
