#!/usr/bin/env bash
# On the real GNOME Shell, an alarm rings after the user clicked another
# program's window (xclock): the shell shows "WAKE UP!" on its banner with
# no "is ready" notice of its own, and the banner's STOP / RESET ALARM ends
# the alarm: silence, and gnome-session no longer holds off suspend.
#
# Usage: test_gnome_alarm_stop.sh PROGRAM SESSION_DIR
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
if press_on_banner "WAKE UP!" "STOP / RESET ALARM"; then
  silent_for 3 || flaw "sound after the notification's STOP / RESET ALARM"
  wait_until 5 session_not_inhibited 4 || flaw "suspend is still held off after STOP / RESET ALARM"
fi
finish "rang as WAKE UP! alone; its STOP / RESET ALARM ended the alarm"
