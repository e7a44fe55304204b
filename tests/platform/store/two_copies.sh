#!/usr/bin/env bash
# Two real copies of the game on one data folder: the second says in one line that the folder is in
# use and saves nothing, so it cannot write its stale copy of the coins over the first one's; a
# copy that was killed leaves no lock behind.
# Usage: two_copies.sh PRANKHOUSE WORK_DIR
set -euo pipefail
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
data=$work/data

scenario() {  # NAME LINES...: writes a scenario file
  local f=$work/$1.scn
  shift
  printf '%s\n' "$@" > "$f"
  echo "$f"
}
run() { "$exe" --headless --data-dir "$data" --scenario "$1" > "$work/$(basename "$1" .scn).out" 2>&1; }

# Starts a copy that plays for a while, and waits until it has its store open.
start_holder() {
  "$exe" --headless --data-dir "$data" --seconds "$1" > "$work/holder.out" 2>&1 &
  holder=$!
  for _ in $(seq 1 200); do
    grep -q 'Scene "Splash"' "$work/holder.out" && return 0
    sleep 0.05
  done
  echo "the first copy did not start:"; cat "$work/holder.out"; return 1
}

run "$(scenario seed 'pref int Coins 3500')"

start_holder 30
if ! run "$(scenario second 'pref int Coins 1100' 'expect log is in use by another copy of the game; this one runs without saving')"; then
  echo "the second copy:"; cat "$work/second.out"; kill "$holder"; exit 1
fi
kill -TERM "$holder"
wait "$holder" || true
if ! run "$(scenario after-both 'expect pref int Coins 3500')"; then
  echo "the coins after both copies:"; cat "$work/after-both.out"; exit 1
fi

# A copy killed outright: the kernel drops its lock, so the next copy saves as usual.
start_holder 30
{ kill -KILL "$holder" && wait "$holder"; } 2>/dev/null || true
run "$(scenario after-kill 'pref int Coins 4000' 'expect no-log in use by another copy')" ||
  { cat "$work/after-kill.out"; exit 1; }
run "$(scenario check 'expect pref int Coins 4000')" || { cat "$work/check.out"; exit 1; }
echo "two copies on one data folder: the second saved nothing, a killed one left no lock"
