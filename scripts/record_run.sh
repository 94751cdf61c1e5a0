#!/usr/bin/env bash
# Records a run for tests/golden/: the program started at a time of day with a
# key script, replayed headless. Writes tests/golden/<name>.run (the final
# picture included), prints it without the picture's rows and, to look at
# before keeping it, writes the picture as build/recorded/<name>.png.
#
#   bash scripts/record_run.sh <name> <HH:MM:SS.mmm> <keys>
#   keys: "E" Esc, "N" Enter, "_" Space, any other character that key;
#   e.g. bash scripts/record_run.sh chess_noon 12:00:00.000 1Nab_Nab_Nab_Nab
set -euo pipefail
if (($# != 3)); then
  sed -n '2,10p' "$0" >&2
  exit 2
fi
name=$1 time=$2 keys=$3
root=$(cd "$(dirname "$0")/.." && pwd)
IFS=':.' read -r h m s ms <<<"$time"
clock=$(((10#$h * 3600 + 10#$m * 60 + 10#$s) * 1000 + 10#$ms))
# The recording tool is built with the tests, which scripts/run.sh leaves out
# of build/: configure it with them (and install what they need).
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DKOSTREL_TESTS=ON >/dev/null
cmake --build "$root/build" --target record_run -j"$(nproc)" >/dev/null
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
"$root/build/record_run" "$clock" "$keys" "$rows" >"$root/tests/golden/$name.run"
png=$root/build/recorded/$name.png
mkdir -p "$(dirname "$png")"
python3 "$root/scripts/rows_to_png.py" "$rows" "$png"
grep -v '^rows ' "$root/tests/golden/$name.run"
echo "the final picture, to look at: $png"
