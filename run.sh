#!/usr/bin/env bash
# Installs what the program needs, builds it, makes a demonstration Store
# beside it when there is none, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh Release
exec "${XMPOS_BUILD_DIR:-build}/bin/xmpos" "$@"
