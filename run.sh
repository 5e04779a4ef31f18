#!/usr/bin/env bash
# Installs what the program needs, builds the program and what it uses (its
# tool, the layouts, the help; no tests, no benchmarks), makes a
# demonstration Store beside it when there is none, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh xmpos xmposctl xmpos_layouts xmpos_help xmpos_demo_store
exec "${XMPOS_BUILD_DIR:-build}/bin/xmpos" "$@"
