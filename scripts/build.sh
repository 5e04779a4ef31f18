#!/usr/bin/env bash
# Configures and builds the project into build/ (or $XMPOS_BUILD_DIR).
# Usage: scripts/build.sh [TARGET...]   (no target: everything, tests and
# benchmarks included). One build type for every caller (RelWithDebInfo, or
# $XMPOS_BUILD_TYPE), so ./run.sh and ./test.sh share the folder and neither
# rebuilds what the other built.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${XMPOS_BUILD_DIR:-build}
BUILD_TYPE=${XMPOS_BUILD_TYPE:-RelWithDebInfo}
config=(-S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE")
# A compiler cache, when installed, makes a rebuild after a clean checkout quick.
if command -v ccache >/dev/null 2>&1; then
  config+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake "${config[@]}"
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$BUILD_DIR" --parallel "${targets[@]}"
