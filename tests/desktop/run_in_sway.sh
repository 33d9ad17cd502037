#!/usr/bin/env bash
# A test class of the integration tests' executable (test_wayland_*.cpp) run
# natively on the real sway, as the session's user.
#
# Usage: run_in_sway.sh TESTS_INTEGRATION CLASS SESSION_DIR
set -uo pipefail
tests="$(realpath "$1")" class="$2" session="$3"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/desktop_session.sh"
[[ -f "$session/env" ]] || { echo "FAIL: no sway session in $session (the sway_session_start test starts it)"; exit 1; }
source "$session/env"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[[ -n "${TOCSINET_DESKTOP_USER:-}" ]] && chown "$TOCSINET_DESKTOP_USER:" "$work"
tests="$(reachable_copy "$tests" "$work")" && reachable_sanitizer_options "$work" || exit 1
cd "$work" && as_session_user env QT_QPA_PLATFORM=wayland "$tests" "$class"
