#!/usr/bin/env bash
# Installs every Debian package the project needs, and an i386 emulator where the
# kernel runs no 32-bit programs. Idempotent: when everything is already present it
# only runs dpkg-query and one 32-bit program and returns at once. Must run as root
# (or with sudo available) on Debian 12.
set -euo pipefail

packages=(
  g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  lld llvm clang libclang-rt-14-dev
  wine wine32:i386 wine64
  xvfb xdotool imagemagick
  doctest-dev tcc python3 python3-markdown
)

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine's loader is a 32-bit program: make sure this kernel can start it.
bash "$(dirname "$0")/setup-i386.sh"
