#!/usr/bin/env bash
# The compositor's idle inhibitor (src/platform/wayland_idle_inhibitor.h) on
# the real sway: the test class test_wayland_idle_inhibitor of the
# integration tests' executable, natively on the session's display, as the
# session's user.
#
# Usage: test_sway_idle_inhibitor.sh TESTS_INTEGRATION SESSION_DIR
set -uo pipefail
tests="$(realpath "$1")" session="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/desktop_session.sh"
[[ -f "$session/env" ]] || { echo "FAIL: no sway session in $session (the sway_session_start test starts it)"; exit 1; }
source "$session/env"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[[ -n "${TOCSINET_DESKTOP_USER:-}" ]] && chown "$TOCSINET_DESKTOP_USER:" "$work"
cd "$work" && as_session_user env QT_QPA_PLATFORM=wayland "$tests" test_wayland_idle_inhibitor
