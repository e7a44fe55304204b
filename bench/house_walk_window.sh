#!/usr/bin/env bash
# Windowed frames per second and frame times (median, 99th percentile) of a walk through the house
# (bench/house_walk_window.scn, about 32 s of frames run as fast as they go) at 1280x720 under Xvfb
# with Mesa's software renderer. Target: 60 fps.
# Usage: bench/house_walk_window.sh [build-dir]
set -euo pipefail
build="${1:-build/release}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy PH_FRESH_DATA_DIR=1 \
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/prankhouse" \
  --scenario "$(dirname "$0")/house_walk_window.scn" --data-dir "$data" 2>&1 |
  grep -E "Desktop: (window|[0-9]+ frames)|FAIL|passed"
