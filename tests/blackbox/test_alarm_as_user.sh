#!/usr/bin/env bash
# The real program as a user drives it: started on a private X server at a
# faked wall time (libfaketime), armed through its real windows with xdotool,
# heard on the sound server's null sink (user_session.sh).
#
#   Start Alarm Clock, the cover's Start, Pick Wav File Path, Yes, Alarm.wav,
#   the alarm-time box, "7:00 am", Set Alarm; the clock is moved on to a few
#   seconds before 7:00 and the ring must be heard; Snooze must bring silence,
#   STOP / RESET ALARM must keep it; EXIT must end the program cleanly (in the
#   sanitized test build any sanitizer report fails the test).
#
# Usage: test_alarm_as_user.sh PROGRAM CONTROL_PLACES.
set -euo pipefail
program="$(realpath "$1")"
out="$PWD"   # where a failure leaves its screenshot
source "$(dirname "${BASH_SOURCE[0]}")/user_session.sh"
start_session "$2"
set_clock 06:58:00
start_program "$program"

start_alarm_clock
pick_wav_file Return                                          # Yes: the default sounds
choose_default_sound OptionAlarm                              # Alarm.wav
set_alarm '7:00 am'
echo "armed at 7:00 am"
rings_at 07:00:00

listen
click panel Command1                                          # Snooze
await "silence after Snooze" ended
p="$(peak 2)"
echo "peak heard while snoozing: $p"
silent "$p" || fail "sound while snoozing"

click clock StopAlarm                                         # STOP / RESET ALARM
p="$(peak 2)"
echo "peak heard after STOP / RESET ALARM: $p"
silent "$p" || fail "sound after STOP / RESET ALARM"

exit_cleanly
echo "PASS: armed through the windows, rang at 7:00, silent after Snooze and after STOP / RESET ALARM"
