#!/usr/bin/env bash
# Installs the Debian packages Kostrel needs, when any is missing. Safe to run
# again: it does nothing when all are there.
#
#   bash scripts/setup.sh        # all: build, run, tests and benchmarks
#   bash scripts/setup.sh run    # only what building and running the program takes
set -euo pipefail

RUN_PACKAGES=(
  # build
  cmake g++ make pkg-config
  freeglut3-dev libglew-dev libglu1-mesa-dev libgl-dev libx11-dev libxrandr-dev
  # run
  libgl1-mesa-dri libglx-mesa0
)
TEST_PACKAGES=(
  # the format check
  clang-format
  # tests: GoogleTest, an X server of their own and real X clients; the
  # shared-memory grabs of frame_watch
  libgtest-dev libxext-dev python3 xvfb xauth xdotool xclip x11-apps x11-utils
  # tests: a window manager that the first frames are watched under
  openbox
  # tests: window managers with panels that take full screen away and give it back,
  # and xrandr to resize the screen and split it into monitors
  icewm fluxbox wmctrl x11-xserver-utils
  # tests: a window manager that keeps a window maximised when it leaves full screen
  fvwm
  # tests: a window manager that offers no full screen (xvfb-run, for a server
  # that resets when its last client leaves, comes with xvfb)
  twm
  # tests: a window manager that places a window mapped full screen below its panel
  awesome
  # tests: chess engines that read the notations back
  stockfish fairy-stockfish
  # benchmarks
  libbenchmark-dev time
)

case "${1:-all}" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  all) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: bash scripts/setup.sh [run | all]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
