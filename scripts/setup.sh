#!/usr/bin/env bash
# Installs what the build needs on Debian (12 or later). Safe to run again.
set -euo pipefail
PACKAGES=(
  g++ cmake ninja-build pkg-config
  libbox2d-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core xdg-utils
  clang-16 libclang-rt-16-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
