#!/usr/bin/env bash
# The desktop session that the tests on one desktop share (a CTest fixture).
#
#   desktop_fixture.sh start gnome|gnome_scaled|kwin|kwin_scaled|sway DIR
#       starts it in DIR (scripts/desktop_session.sh) as a user finds it after
#       logging in and reading the first notices: GNOME's overview closed, no
#       notification
#   desktop_fixture.sh stop DIR
#       ends it
#
# Skipped (77) where the desktop is not installed, unless scripts/test.sh
# asked for it (TOCSINET_REQUIRE_DESKTOP): then it fails.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/desktop_session.sh"

if [[ "$1" == stop ]]; then
  stop_desktop_session "$2"
  exit 0
fi
desktop="$2" dir="$3"

declare -A needs=([gnome]="gnome-shell gnome-session Xwayland busctl jq" [kwin]="kwin_wayland Xwayland busctl jq"
                  [sway]="sway swaymsg mako makoctl busctl jq")
needs[gnome_scaled]="${needs[gnome]}" needs[kwin_scaled]="${needs[kwin]}"
for tool in ${needs[$desktop]}; do
  if ! command -v "$tool" >/dev/null; then
    [[ -n "${TOCSINET_REQUIRE_DESKTOP:-}" ]] && { echo "FAIL: no $tool (scripts/setup.sh installs it)"; exit 1; }
    echo "no $tool: skipped"; exit 77
  fi
done
stop_desktop_session "$dir"
"start_${desktop}_session" "$dir" 1024x768 || exit 1
if [[ "$desktop" == gnome* ]]; then
  source "$dir/env"
  gnome_session_eval 'Main.overview.hide(); Main.messageTray.getSources().forEach(s => s.destroy())' >/dev/null
fi
echo "$desktop runs: $(grep -E 'DISPLAY|BUS_ADDRESS' "$dir/env" | tr '\n' ' ')"
