#!/usr/bin/env bash
# Installs every Debian package Ragtag needs to build, run and test. Safe to run again:
# it only calls apt-get when something is missing, and refreshes the package lists first.
set -euo pipefail

PACKAGES=(
  # build tools and test frameworks
  build-essential cmake ninja-build pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  # engine libraries
  libbullet-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libglm-dev
  nlohmann-json3-dev libstb-dev libfreetype-dev
  # fonts (Chinese and Latin texts)
  fonts-wqy-microhei
  # headless windows and software GL for screenshots in tests
  xvfb xauth libgl1-mesa-dri
  # reads screenshots in the end-to-end tests
  python3
  # the fuzz targets (tools/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
