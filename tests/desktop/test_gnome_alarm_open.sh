#!/usr/bin/env bash
# On the real GNOME Shell, an alarm rings after the user clicked another
# program's window (xclock); the user clicks the "WAKE UP!" banner itself:
# the clock comes forward over xclock, full-screen, with its panel over it
# and the keyboard on the panel (where the space bar snoozes), and the shell
# posts no "is ready" notice of its own on the way. STOP / RESET ALARM on
# the clock then ends the alarm.
#
# Usage: test_gnome_alarm_open.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/gnome.sh"

start_program
arm_alarm
click_other_program
ring
expect_ring_announced
if click_banner "WAKE UP!"; then
  wait_until 5 eval '[[ "$(window_field "$panel" .focus)" == true ]]' ||
    flaw "the panel did not take the keyboard after a click on the notification: $(desktop_windows | jq -c '[.[] | {title, focus}]')"
  over "$clock" "$xclock" || flaw "the clock is not over xclock after a click on the notification"
  over "$panel" "$clock" || flaw "the panel is not over the clock after a click on the notification"
  expect_full_screen "the clock brought forward by the notification"
  jq -e '[.[] | select((.title + " " + (.body // "")) | test("is ready"))] | length == 0' <<<"$(notifications)" >/dev/null ||
    flaw "the shell announced the program with its own notice: $(notifications)"
fi
press stop_reset
silent_for 3 || flaw "sound after STOP / RESET ALARM"
finish "a click on WAKE UP! brought the clock and its panel forward with no notice of the shell's own"
