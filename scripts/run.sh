#!/usr/bin/env bash
# Installs what is missing, builds Kostrel and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake -S . -B build -DKOSTREL_TESTS=OFF
cmake --build build -j"$(nproc)" --target kostrel
exec ./build/kostrel
