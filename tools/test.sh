#!/usr/bin/env bash
# Builds everything in the sanitizer build and runs every test, then the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
tools/fuzz.sh "${FUZZ_SECONDS:-20}"
