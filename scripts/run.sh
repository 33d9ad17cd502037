#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program and its
# sounds: the tests are built by scripts/test.sh) and starts the clock.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target tocsinet
exec "$root/build/tocsinet" "$@"
