#!/usr/bin/env bash
# Installs what is missing, builds Kostrel and its tests and runs them all:
# a plain build with warnings as errors, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the threaded parts under ThreadSanitizer.
# Any failure, sanitizer report or source file that differs from the tree's
# .clang-format (or runs past 100 columns) fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# The C++ sources as clang-format writes them; the generated font is left out.
mapfile -t sources < <(find main screen figures games tests bench -name '*.cpp' -o -name '*.h' |
  grep -v '^screen/font_8x16\.cpp$' | sort)
clang-format --dry-run --Werror "${sources[@]}"
if awk 'length > 100 { print FILENAME ":" FNR ": longer than 100 columns"; bad = 1 } END { exit !bad }' \
  "${sources[@]}"; then
  exit 1
fi

run_suite() {  # <build dir> <ctest args...>
  local dir=$1
  shift
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@"
}

cmake -S . -B build-test -DKOSTREL_WERROR=ON
run_suite build-test

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -DKOSTREL_WERROR=ON -DKOSTREL_SANITIZE=address,undefined
run_suite build-asan

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp"
cmake -S . -B build-tsan -DKOSTREL_WERROR=ON -DKOSTREL_SANITIZE=thread
run_suite build-tsan -R 'Threads|end_to_end'
