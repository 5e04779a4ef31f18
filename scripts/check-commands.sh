#!/usr/bin/env bash
# Checks what ./run.sh and ./test.sh ask the build for, with cmake, the
# package installer and the program replaced by recorders: both configure
# one build folder with one build type, so running one after the other
# rebuilds nothing, and ./run.sh builds only the program and what it uses.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/shop/scripts" "$work/bin" "$work/shop/build/bin"
cp "$source_dir/run.sh" "$source_dir/test.sh" "$work/shop/"
cp "$source_dir/scripts/build.sh" "$work/shop/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/shop/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/shop/build/bin/xmpos"
printf '#!/bin/sh\necho "cmake $*" >>"%s/calls"\n' "$work" >"$work/bin/cmake"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/ctest"
chmod +x "$work/shop/scripts/install-deps.sh" "$work/shop/build/bin/xmpos" "$work/bin/cmake" "$work/bin/ctest"
export PATH="$work/bin:$PATH"
unset XMPOS_BUILD_DIR XMPOS_BUILD_TYPE

fail() {
  echo "FAIL: $*" >&2
  cat "$work/calls" >&2
  exit 1
}

(cd "$work/shop" && ./run.sh) >/dev/null
mv "$work/calls" "$work/run.calls"
(cd "$work/shop" && ./test.sh) >/dev/null
mv "$work/calls" "$work/test.calls"

configure() { grep -- ' -S ' "$1" | grep -o -- '-B [^ ]* .*-DCMAKE_BUILD_TYPE=[^ ]*' || true; }
[ -n "$(configure "$work/run.calls")" ] || { cp "$work/run.calls" "$work/calls"; fail "./run.sh configures no build"; }
[ "$(configure "$work/run.calls")" = "$(configure "$work/test.calls")" ] ||
  { cat "$work/run.calls" "$work/test.calls" >"$work/calls"; fail "./run.sh and ./test.sh configure different builds"; }

build=$(grep -- '--build' "$work/run.calls")
for target in xmpos xmposctl xmpos_layouts xmpos_help xmpos_demo_store; do
  echo "$build" | grep -q -- "--target $target\b" || { cp "$work/run.calls" "$work/calls"; fail "./run.sh does not build $target"; }
done
[ "$(echo "$build" | grep -o -- '--target' | wc -l)" -eq 5 ] ||
  { cp "$work/run.calls" "$work/calls"; fail "./run.sh builds more than the program needs"; }
grep -- '--build' "$work/test.calls" | grep -q -- '--target' &&
  { cp "$work/test.calls" "$work/calls"; fail "./test.sh does not build everything"; }
echo "run.sh and test.sh share one build; run.sh builds the program only"
