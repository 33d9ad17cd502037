#!/usr/bin/env bash
# The GNOME Shell session that the tests on GNOME share (a CTest fixture).
#
#   gnome_fixture.sh start DIR   starts it in DIR (scripts/gnome_session.sh),
#                                as a user finds it after logging in and
#                                reading the first notices: the overview
#                                closed, no notification
#   gnome_fixture.sh stop DIR    ends it
#
# Skipped (77) where GNOME Shell is not installed, unless scripts/test.sh
# asked for it (TOCSINET_REQUIRE_DESKTOP): then it fails.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/gnome_session.sh"
action="$1" dir="$2"

if [[ "$action" == stop ]]; then
  stop_gnome_session "$dir"
  exit 0
fi

for tool in gnome-shell gnome-session Xwayland busctl jq; do
  if ! command -v "$tool" >/dev/null; then
    [[ -n "${TOCSINET_REQUIRE_DESKTOP:-}" ]] && { echo "FAIL: no $tool (scripts/setup.sh installs it)"; exit 1; }
    echo "no $tool: skipped"; exit 77
  fi
done
stop_gnome_session "$dir"
start_gnome_session "$dir" 1024x768 || exit 1
source "$dir/env"
gnome_session_eval 'Main.overview.hide(); Main.messageTray.getSources().forEach(s => s.destroy())' >/dev/null
echo "GNOME Shell runs: $(grep -E 'DISPLAY|BUS_ADDRESS' "$dir/env" | tr '\n' ' ')"
