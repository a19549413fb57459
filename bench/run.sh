#!/usr/bin/env bash
# Runs every benchmark and prints the tables (see bench/README.md):
#   bash bench/run.sh [--build DIR] [--quick] [--only compile|programs] [--runs N]
# It needs a built tree (bash scripts/build.sh) and is not part of the test suite.
set -euo pipefail
exec python3 "$(dirname "$0")/bench.py" "$@"
