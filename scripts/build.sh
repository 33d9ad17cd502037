#!/usr/bin/env bash
# Configures and builds one of the trees of CMakePresets.json: `release`
# (build/, RelWithDebInfo) unless a leading `--preset NAME` says otherwise
# (`debug`: build-debug/, `sanitize`: build-sanitize/). Leading -D arguments
# are configure options (for example -DCMAKE_UNITY_BUILD=OFF); the rest go to
# the build step (for example `--target tocsinet`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset=release
if [[ ${1:-} == --preset ]]; then preset="$2"; shift 2; fi
options=()
while [[ $# -gt 0 && $1 == -D* ]]; do options+=("$1"); shift; done
# The presets compile through ccache (paths under the checkout hashed
# relative to it, so clones share hits; precompiled headers cached with the
# sloppiness they need); without it, the compiler runs directly.
command -v ccache >/dev/null || options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
cd "$root"
cmake --preset "$preset" "${options[@]}" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)" "$@"
