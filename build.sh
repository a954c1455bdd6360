#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./build.sh run [ARGS...]   set up, build the optimised game (build-release/), start it (ARGS go to the game)
#   ./build.sh test            set up, build the sanitized tests (build/), run every test through CTest
#   ./build.sh build           set up and build the sanitized tree only (build/tangram, build/assets/)
#   ./build.sh install [PREFIX] set up, build optimised and install as `orvel` (default PREFIX /usr/local)
#   ./build.sh deb             set up, build optimised and make a Debian package in build-release/
#   ./build.sh bench [FILTER]  set up, build the optimised benchmarks (build-bench/) and run them
#   ./build.sh fuzz [SECONDS]  set up, build the libFuzzer programs (build-fuzz/, clang) and run
#                              each for SECONDS (default 60) on its corpus; crashes land in
#                              tests/fuzz/crashes/<target>/, where ./build.sh test replays them
set -euo pipefail
cd "$(dirname "$0")"

# Every package the build, the generators, the tests and the benchmarks need.
PACKAGES=(
  cmake ninja-build pkg-config g++ python3 ca-certificates xdg-utils
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev libpng-dev libjpeg-dev libglib2.0-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-comic-neue fonts-dejavu-core
  sox libsox-fmt-mp3 espeak-ng fluidsynth fluid-soundfont-gm lame
  xvfb xauth libgl1-mesa-dri dpkg-dev file
  poppler-utils libv4l-dev
)

# Only for ./build.sh fuzz: the fuzzing compiler and its runtime (libFuzzer, sanitizers).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

install_missing() {
  local missing=() p
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs() { echo "${ORVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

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

# The game as a child plays it: optimised, no sanitizers, no tests.
build_release() {
  install_missing
  configure build-release -DCMAKE_BUILD_TYPE=Release -DAPP_SANITIZE=OFF -DAPP_BUILD_TESTS=OFF
  cmake --build build-release -j "$(jobs)"
}

# Every sanitized test, then the failed ones again with symbolized reports. Passing tests
# print no stack, yet the leak checker symbolizes the stack of every suppressed system-library
# leak (a fifth of a second a program); the first pass skips that (suppressions match by
# library, which needs no symbols), and the failures are run again so their reports carry
# function names and lines. The first pass's result is the result.
#
# The tests' scratch files go to a RAM folder when there is one with room: every save of
# the app is synced to disk, and thousands of syncs would otherwise leave the cores waiting.
run_tests() {
  local rc=0 tmp=""
  if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR==2 {print $4}')" -gt 2097152 ]; then
    tmp=$(mktemp -d /dev/shm/orvel-tests.XXXXXX)
  fi
  TMPDIR=${tmp:-${TMPDIR:-/tmp}} ASAN_OPTIONS=${ASAN_OPTIONS:-symbolize=0} \
    ctest --test-dir build --output-on-failure -j "$(jobs)" "$@" || rc=$?
  if [ "$rc" -ne 0 ] && [ -z "${ASAN_OPTIONS:-}" ]; then
    echo "== the failed tests again, with symbolized reports"
    TMPDIR=${tmp:-${TMPDIR:-/tmp}} ctest --test-dir build --output-on-failure --rerun-failed -j "$(jobs)" || true
  fi
  [ -z "$tmp" ] || rm -rf "$tmp"
  return "$rc"
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
  build) build_main ;;
  run)   build_release; exec build-release/tangram "$@" ;;
  install)
    build_release
    prefix=${1:-/usr/local}
    sudo=()
    if [ "$(id -u)" -ne 0 ] && ! { mkdir -p "$prefix" 2>/dev/null && [ -w "$prefix" ]; }; then sudo=(sudo); fi
    "${sudo[@]}" cmake --install build-release --prefix "$prefix" --strip ;;
  deb)   build_release; (cd build-release && cpack -G DEB) ;;
  test)  build_main; run_tests "$@" ;;
  bench)
    install_missing
    configure build-bench -DCMAKE_BUILD_TYPE=Release -DAPP_SANITIZE=OFF -DAPP_BUILD_TESTS=OFF -DAPP_BUILD_BENCH=ON
    cmake --build build-bench -j "$(jobs)"
    tools/run-benchmarks.sh build-bench "$@" ;;
  fuzz)
    install_missing "${FUZZ_PACKAGES[@]}"
    CC=clang CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=Sanitize -DAPP_SANITIZE=ON -DAPP_FUZZ=ON
    targets=(record ad_config outlines notification level image script)
    cmake --build build-fuzz -j "$(jobs)" --target "${targets[@]/#/fuzz_}"
    seconds=${1:-60}
    for t in "${targets[@]}"; do
      mkdir -p "build-fuzz/corpus/$t" "tests/fuzz/crashes/$t"
      echo "== fuzz_$t for ${seconds} s"
      # New inputs go to the build folder's corpus (the seeds in git stay small); crashes
      # are kept in the source tree as regression inputs.
      build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="tests/fuzz/crashes/$t/" "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t"
    done ;;
  *) echo "usage: $0 run|test|build|install|deb|bench|fuzz" >&2; exit 2 ;;
esac
