#!/usr/bin/env bash
# The house walk's frame rate in the desktop window (bench/house_walk_window.sh: 1280x720, Mesa's
# software renderer under Xvfb) and in headless Chromium (SwiftShader WebGL 2: the phone in landscape
# at its capped drawing size, and a 1280x720 page) in the same run, with the browser's download sizes,
# load times and the tab's memory (the browser test's figures).
# Usage: bench/house_walk_web.sh [build-dir] [web-build-dir]   (defaults build/release, build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
web="${2:-build/web}"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
echo "desktop window:"
bench/house_walk_window.sh "$build"
echo "browser:"
node tests/platform/web/browser_test.mjs --build "$web" --shots "$shots" --no-autoplay --figures |
  grep -E '^(figure|FAIL)|passed'
