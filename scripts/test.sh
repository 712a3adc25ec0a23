#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, checks
# the scene data and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build build-ci
build-ci/validate_assets
cd build-ci
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$(nproc)"
