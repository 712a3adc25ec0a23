#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, checks
# the scene data and runs every test; then builds the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang, preset asan), runs it
# there, and runs each fuzz target for a few seconds over its seeds.
# Any failure, report or leak fails the command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build build-ci
build-ci/validate_assets
(cd build-ci && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$(nproc)")
# ctest runs one test a process; each test program also runs once whole, in one process, so a
# test that leaves process-wide state changed (the screen size, say) fails here, where the tests
# after it would otherwise inherit it. The programs name such a test themselves.
whole() {
  local dir=$1
  for prog in engine_tests game_tests; do
    (cd "$dir" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "./$prog" --gtest_brief=1)
  done
}
whole build-ci

# A sanitizer compile takes up to half a gigabyte and a test link a little more: one job per
# 1.5 GB of free memory, at most one per core.
free_mb=$(awk '/MemAvailable/ {print int($2 / 1024)}' /proc/meminfo)
jobs=$(( free_mb / 1536 ))
(( jobs > $(nproc) )) && jobs=$(nproc)
(( jobs < 1 )) && jobs=1
jobs="${PJ_SANITIZER_JOBS:-$jobs}"
cmake --preset asan >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
(cd build-asan && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$(nproc)")
whole build-asan
scripts/fuzz.sh 4 build-asan
