#!/usr/bin/env bash
# Start Clock Only on the real GNOME Shell, seen by the shell and by
# gnome-session: the clock window is full-screen from the start (nothing of
# it under the top bar) with nothing of the program over it, and
# gnome-session holds the screen on (IsInhibited 8) for the application
# `net.tocsinet.Tocsinet` (the desktop entry's id) while it shows and not
# while it is minimised (as Super+H does: clock-only mode covers the
# Minimize button); restored, it is full-screen again and the screen held
# again.
#
# Usage: test_gnome_clock.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/gnome.sh"

start_program
press start_clock_only
wait_until 10 window_shows "$clock" || fail "no clock window after Start Clock Only"
expect_full_screen "the clock window as it opened"
sleep 1
over "$panel" "$clock" && flaw "the alarm panel shows over the clock in clock-only mode"
wait_until 5 session_inhibited 8 ||
  flaw "gnome-session does not keep the screen on while the clock shows; its inhibitors: $(session_inhibitors | xargs)"
inhibitor_of net.tocsinet.Tocsinet ||
  flaw "gnome-session holds nothing for the application net.tocsinet.Tocsinet; its inhibitors: $(session_inhibitors | xargs)"

minimize "$clock"
wait_until 5 eval '[[ "$(window_field "$clock" .minimized)" == true ]]' || fail "the clock window was not minimised"
wait_until 5 session_not_inhibited 8 || flaw "the screen is still kept on with the clock minimised"

activate "$clock"
wait_until 5 eval '[[ "$(window_field "$clock" .minimized)" == false ]]' || fail "the clock window was not restored"
expect_full_screen "the restored clock window"
wait_until 5 session_inhibited 8 || flaw "the screen is not kept on after the clock was restored"
finish "clock only full-screen from the start and after restore; screen kept on while shown, not while minimised"
