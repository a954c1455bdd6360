#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./build.sh run [ARGS...]   set up, build, start the game (ARGS go to the game)
#   ./build.sh test            set up, build, run every test through CTest
#   ./build.sh build           set up and build only (build/tangram, build/assets/)
#   ./build.sh bench [FILTER]  set up, build the optimised benchmarks (build-bench/) and run them
set -euo pipefail
cd "$(dirname "$0")"

# Every package the build, the generators, the tests and the benchmarks need.
PACKAGES=(
  cmake ninja-build pkg-config g++ python3 ca-certificates xdg-utils
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-comic-neue fonts-dejavu-core
  sox libsox-fmt-mp3 espeak-ng fluidsynth fluid-soundfont-gm lame
  xvfb xauth libgl1-mesa-dri libv4l-dev
)

install_missing() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

configure() { # dir, extra cmake args...
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
}

build_main() {
  install_missing
  configure build -DCMAKE_BUILD_TYPE=Sanitize -DAPP_SANITIZE=ON
  cmake --build build -j "$(jobs)"
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
  build) build_main ;;
  # The played game is the sanitized build; its leak report is left to the test suite, because
  # a sound library that fails to open a missing device leaves allocations in plug-ins it has
  # already unloaded, which the leak checker can neither name nor suppress.
  run)   build_main; ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} exec build/tangram "$@" ;;
  test)  build_main; ctest --test-dir build --output-on-failure -j "$(jobs)" "$@" ;;
  bench)
    install_missing
    configure build-bench -DCMAKE_BUILD_TYPE=Release -DAPP_SANITIZE=OFF -DAPP_BUILD_TESTS=OFF -DAPP_BUILD_BENCH=ON
    cmake --build build-bench -j "$(jobs)"
    tools/run-benchmarks.sh build-bench "$@" ;;
  *) echo "usage: $0 run|test|build|bench" >&2; exit 2 ;;
esac
