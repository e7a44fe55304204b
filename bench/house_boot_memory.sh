#!/usr/bin/env bash
# Peak memory (maximum resident set) of a headless boot into the play scene (bench/house_boot.scn:
# splash, menu, the full house with level 3 switched on, 3 s of frames). Target: under 64 MiB.
# Usage: bench/house_boot_memory.sh [build-dir]
set -euo pipefail
build="${1:-build/release}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
peak=$(PH_FRESH_DATA_DIR=1 /usr/bin/time -f "%M" "$build/prankhouse" --headless --scenario "$(dirname "$0")/house_boot.scn" \
  --data-dir "$data" 2>&1 >/dev/null | tail -1)
echo "headless boot into the play scene: peak RSS ${peak} KiB ($((peak / 1024)) MiB)"
