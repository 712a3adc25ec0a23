#!/usr/bin/env bash
# Runs each fuzz target of the sanitizer build for a few seconds over its seeds (fuzz/seeds/,
# plus the game's own files of that kind under assets/). Usage: scripts/fuzz.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-4}"
build="${2:-build-asan}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
declare -A extra=([scene]="assets/scenes" [sound]="assets/sounds" [jsontext]="assets/templates")
status=0
for seeds in fuzz/seeds/*/; do
  name="$(basename "$seeds")"
  bin="$build/${name}_fuzz"
  [ -x "$bin" ] || { echo "fuzz: no $bin (build the sanitizer preset first)"; exit 1; }
  work="$(mktemp -d)"
  # New inputs go to the throwaway first folder; the repository's seeds stay as they are.
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="$work/" "$work" "$seeds" ${extra[$name]:-} >"$work/log" 2>&1; then
    echo "fuzz: $name FAILED"; tail -40 "$work/log"
    # The failing input stays for a look (and, once fixed, a place among the seeds).
    ls "$work" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | sed "s|^|fuzz: input kept: $work/|" || true
    status=1
  else
    echo "fuzz: $name ok ($(grep -Eo '#[0-9]+' "$work/log" | tail -1 | tr -d '#') runs)"
    rm -rf "$work"
  fi
done
exit $status
