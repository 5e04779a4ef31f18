#!/usr/bin/env bash
# Configures and builds the project into build/ (or $XMPOS_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${XMPOS_BUILD_DIR:-build}
BUILD_TYPE=${1:-RelWithDebInfo}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
cmake --build "$BUILD_DIR" --parallel
