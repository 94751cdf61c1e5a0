#!/usr/bin/env bash
# Builds Kostrel for speed (Release, in build-bench) and prints its figures: the
# headless core's (Google Benchmark) and the real window's in its own Xvfb,
# beside those of a bare freeglut window.
# Prints numbers only; nothing here passes or fails on speed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
# screen_dump draws the headless pictures the window figures compare with.
cmake --build build-bench -j"$jobs" --target kostrel screen_dump bare_window frame_watch round_trips core_bench

echo
echo "Kostrel figures, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "Machine: $(nproc) CPUs"
echo
echo "== Headless core (per_setup: one four-pair setup; Time: 1000 of them) =="
build-bench/core_bench --benchmark_min_time=2
echo
echo "== Window =="
python3 bench/window_bench.py
