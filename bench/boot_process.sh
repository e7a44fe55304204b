#!/usr/bin/env bash
# Whole-process figure: a headless boot that loads a 2,000-object scene and runs its first frame.
# Prints wall time (best of 10) and peak memory. Usage: bench/boot_process.sh [build-dir]
set -euo pipefail
build="${1:-build/release}"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
"$build/bench/scene_bench" --write-root "$root" > /dev/null
best=""
for _ in $(seq 10); do
  start=$(date +%s%N)
  "$build/prankhouse" --headless --root "$root" --data-dir "$root/data" --seconds 0.0167 > /dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
peak=$(/usr/bin/time -f "%M" "$build/prankhouse" --headless --root "$root" --data-dir "$root/data" --seconds 0.0167 2>&1 >/dev/null | tail -1)
echo "headless boot of 2,000 objects + first frame: ${best} ms (best of 10), peak RSS ${peak} KiB"
