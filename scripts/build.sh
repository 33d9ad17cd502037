#!/usr/bin/env bash
# Configures and builds into build/ (or BUILD_DIR). Leading -D arguments are
# configure options (for example -DTOCSINET_SANITIZE=ON); the rest go to the
# build step (for example `--target tocsinet`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
options=()
while [[ $# -gt 0 && $1 == -D* ]]; do options+=("$1"); shift; done
launcher=()
if command -v ccache >/dev/null; then
  # Paths under the checkout are hashed relative to it, so clones share hits;
  # precompiled headers are cached only with this sloppiness.
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="pch_defines,time_macros${CCACHE_SLOPPINESS:+,$CCACHE_SLOPPINESS}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"
