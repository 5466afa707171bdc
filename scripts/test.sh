#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
# Last, so that its summary closes the output.
ctest --test-dir build --output-on-failure -j "$(nproc)"
