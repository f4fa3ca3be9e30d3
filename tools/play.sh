#!/usr/bin/env bash
# Builds the release game and plays it: interactively in a terminal, otherwise the tour script.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target fightgame
exec build/release/fightgame "$@"
