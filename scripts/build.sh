#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ (the compiler's home
# directory is build/dist), then compiles and runs the sample program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)"
export WINEPREFIX="$PWD/build/wineprefix"
# Until the compiler builds examples/hello.bas, the sample is the toolchain smoke test.
tests/smoke/run-smoke build/dist hello
