#!/usr/bin/env bash
# An alarm set as a user sets it, on the real KWin (no notification server
# runs there): the clock window full-screen from the start, the alarm panel
# over it after the cover's Start, the screen held on while armed. The user
# then activates another program's window (xclock); at the ring the clock
# window comes forward, active and full-screen, and its STOP / RESET ALARM
# silences it.
#
# Usage: test_kwin_alarm.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/kwin.sh"

start_program
open_alarm_clock
expect_full_screen "the clock window as it opened"
press cover_start
wait_until 5 over "$panel" "$clock" || flaw "the alarm panel is not over the clock after the cover's Start"
pick_default_sound
set_alarm_at '7:00 am'
wait_until 10 screen_held || flaw "KDE's power management does not keep the screen on while armed"

click_other_program
ring
wait_until 5 over "$clock" "$xclock" && window_shows "$program_window and .focus" ||
  flaw "the ringing clock did not come forward: $(desktop_windows | jq -c 'map({title, type, focus, stackingIndex})')"
expect_full_screen "the ringing clock window"
press stop_reset
silent_for 2 || flaw "sound after STOP / RESET ALARM"
finish "armed full-screen with its panel over it and the screen held; the ring came forward; STOP silenced it"
