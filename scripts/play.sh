#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to
# the game (for instance --offscreen --frames 400 --screenshot shot.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build build --target pillarjump
exec build/pillarjump "$@"
