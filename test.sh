#!/usr/bin/env bash
# Installs what the build needs, builds everything (the benchmarks too, so a
# change that breaks them is caught), and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${XMPOS_BUILD_DIR:-build}"
ctest --output-on-failure --parallel 2
