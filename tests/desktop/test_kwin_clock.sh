#!/usr/bin/env bash
# Start Clock Only on the real KWin, seen by KWin and by KDE's power
# management: the clock window is full-screen from the start with nothing of
# the program over it, and the screen is held on (through KWin's
# org.freedesktop.ScreenSaver, as powerdevil holds it) for the program while
# the clock shows, not while it is minimised (by KWin: clock-only mode
# covers the Minimize button); restored, it is full-screen again and the
# screen held again.
#
# Usage: test_kwin_clock.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/kwin.sh"

start_program
press start_clock_only
wait_until 10 window_shows "$clock" || fail "no clock window after Start Clock Only"
expect_full_screen "the clock window as it opened"
sleep 1
over "$panel" "$clock" && flaw "the alarm panel shows over the clock in clock-only mode"
wait_until 10 screen_held || flaw "KDE's power management does not keep the screen on while the clock shows"
grep -qi tocsinet <<<"$(screen_held_by)" || flaw "the screen is not held for the program: $(screen_held_by | xargs)"

minimize "$clock"
wait_until 5 eval '[[ "$(window_field "$clock" .minimized)" == true ]]' || fail "the clock window was not minimised"
wait_until 5 eval '! screen_held' || flaw "the screen is still kept on with the clock minimised"

activate "$clock"
wait_until 5 eval '[[ "$(window_field "$clock" .minimized)" == false ]]' || fail "the clock window was not restored"
expect_full_screen "the restored clock window"
wait_until 10 screen_held || flaw "the screen is not kept on after the clock was restored"
finish "clock only full-screen from the start and after restore; screen kept on while shown, not while minimised"
