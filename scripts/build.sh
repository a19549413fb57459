#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ (the compiler's home
# directory is build/dist), then compiles and runs the sample program
# examples/hello.bas in a scratch directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)"
export WINEPREFIX="$PWD/build/wineprefix"
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/hello.bas "$work/"
cd "$work"
"$root/build/dist/tarn" hello.bas
"$root/tests/lib/wine-run" --timeout 60 ./hello.exe
