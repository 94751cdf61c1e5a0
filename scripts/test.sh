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

# Each build's suite runs even when another's failed, so that one failing
# module hides nothing of the others; the run fails at the end, naming what
# failed.
failed=()
run_suite() {  # <name> <build dir> <cmake options...> [-- <ctest options...>]
  local name=$1 dir=$2 options=()
  shift 2
  while (($#)) && [[ $1 != -- ]]; do
    options+=("$1")
    shift
  done
  (($#)) && shift
  if ! cmake -S . -B "$dir" "${options[@]}" || ! cmake --build "$dir" -j"$jobs"; then
    failed+=("$name ($dir): the build")
  elif ! ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@"; then
    failed+=("$name ($dir): $(cut -d: -f2- "$dir/Testing/Temporary/LastTestsFailed.log" |
      paste -sd ' ' || true)")
  fi
}

run_suite plain build-test -DKOSTREL_WERROR=ON

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite ASan+UBSan build-asan -DKOSTREL_WERROR=ON -DKOSTREL_SANITIZE=address,undefined

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp"
run_suite TSan build-tsan -DKOSTREL_WERROR=ON -DKOSTREL_SANITIZE=thread -- -R 'Threads|end_to_end'

if ((${#failed[@]})); then
  echo "Failed:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
