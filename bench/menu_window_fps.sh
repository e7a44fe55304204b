#!/usr/bin/env bash
# Windowed frames per second of the main menu at 2400x1080 (a 20:9 phone) under Xvfb with Mesa's
# software renderer: 600 frames run as fast as they go (no vsync wait in scenario runs), and the
# front-end's closing log line gives the rate and the frame times. Target: 60 fps.
# Usage: bench/menu_window_fps.sh [build-dir] [WIDTHxHEIGHT]
set -euo pipefail
build="${1:-build/release}"
size="${2:-2400x1080}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy PH_FRESH_DATA_DIR=1 \
  xvfb-run -a -s "-screen 0 2560x1440x24" "$build/prankhouse" --screen "$size" \
  --scenario "$(dirname "$0")/menu_window_fps.scn" --data-dir "$data" 2>&1 |
  grep -E "Desktop: (window|[0-9]+ frames)|FAIL|passed"
