#!/usr/bin/env bash
# An alarm set as a user sets it, on the real GNOME Shell: the clock window
# full-screen from the start, in front of its alarm panel until the cover's
# Start brings the panel over it; the question box over both; no
# transient-for that mutter rejects; while armed gnome-session holds off
# suspend (IsInhibited 4) and keeps the screen on (8) for the application
# `net.tocsinet.Tocsinet` (the desktop entry's id). The user then clicks
# another program's window (xclock); at the ring the shell shows the
# program's "WAKE UP!" on its banner, with no "is ready" notice of its own,
# and the banner's Snooze silences the alarm, which stays held against
# suspend while it snoozes.
#
# Usage: test_gnome_alarm_snooze.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/gnome.sh"

start_program
open_alarm_clock
expect_full_screen "the clock window as it opened"
sleep 1
over "$panel" "$clock" && flaw "the alarm panel covers the clock and its cover's Start after Start Alarm Clock"
press cover_start
wait_until 5 over "$panel" "$clock" || flaw "the alarm panel is not over the clock after the cover's Start"
press pick_sound
wait_until 10 window_shows "$box" || fail "no question after Pick Wav File Path"
over "$box" "$clock" && over "$box" "$panel" || flaw "the question is not over the clock and the panel"
desktop_type y; sleep 0.7
set_alarm_at '7:00 am'
wait_until 5 session_inhibited 4 ||
  flaw "gnome-session does not hold off suspend while armed; its inhibitors: $(session_inhibitors | xargs)"
session_inhibited 8 || flaw "gnome-session does not keep the screen on while armed"
inhibitor_of net.tocsinet.Tocsinet ||
  flaw "gnome-session holds nothing for the application net.tocsinet.Tocsinet; its inhibitors: $(session_inhibitors | xargs)"
expect_no_transient_warnings

click_other_program
ring
expect_ring_announced
press_on_banner "WAKE UP!" "Snooze" && { silent_for 2 || flaw "sound after the notification's Snooze"; }
session_inhibited 4 || flaw "suspend is not held off while the alarm snoozes"
finish "armed full-screen with its panel over it and suspend held; rang as WAKE UP! alone; its Snooze silenced it"
