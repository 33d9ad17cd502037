#!/usr/bin/env bash
# The real program as a user drives it: started on a private X server at a
# faked wall time (libfaketime), armed through its real windows with xdotool,
# heard on the sound server's null sink.
#
#   Start Alarm Clock, the cover's Start, Pick Wav File Path, Yes, Alarm.wav,
#   the alarm-time box, "7:00 am", Set Alarm; the clock is moved on to a few
#   seconds before 7:00 and the ring must be heard; Snooze must bring silence,
#   STOP / RESET ALARM must keep it; EXIT must end the program cleanly (in the
#   sanitized test build any sanitizer report fails the test).
#
# Controls are found by their place: the window's real geometry (xdotool) plus
# the control's place in the layout tables (src/startup/welcome_window.cpp,
# src/clock/layouts.cpp, src/alarm/layouts.cpp, the 1024 layouts, in twips),
# scaled as the window scales what it draws: by the smaller of its two ratios
# to the size it is drawn for, centred.
#
# Usage: test_alarm_as_user.sh PROGRAM. Needs the PulseAudio server that
# scripts/test.sh starts; skipped (77) where Xvfb, xdotool, libfaketime, sox,
# the PulseAudio tools or the sound server are missing, unless scripts/test.sh
# asked for them (TOCSINET_REQUIRE_X11, TOCSINET_REQUIRE_AUDIO): then it fails.
set -euo pipefail
program="$(realpath "$1")"
out="$PWD"   # where a failure leaves its screenshot
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

missing() {
  if [[ -n "${TOCSINET_REQUIRE_X11:-}${TOCSINET_REQUIRE_AUDIO:-}" ]]; then
    echo "FAIL: $1 (scripts/setup.sh installs it)"; exit 1
  fi
  echo "$1: skipped"; exit 77
}
for tool in Xvfb xset xdotool parec pactl sox import; do
  command -v "$tool" >/dev/null || missing "no $tool"
done
faketime_lib="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/lib/faketime/libfaketimeMT.so.1 2>/dev/null | head -1 || true)"
[[ -n "$faketime_lib" ]] || missing "no libfaketime"
pactl info >/dev/null 2>&1 || missing "no sound server"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# fail MESSAGE: tells on standard error, which reaches the log even from a
# command substitution.
fail() {
  {
    echo "FAIL: $*"
    import -window root "$out/alarm_as_user_failure.png" 2>/dev/null && echo "screen: $out/alarm_as_user_failure.png"
    echo "--- program output"; cat "$work/program.log"
  } >&2
  exit 1
}

source "$here/../../scripts/private_xvfb.sh"
source "$here/../../scripts/start_boxes.sh"
start_private_xvfb
export DISPLAY="$XVFB_DISPLAY"
xset s off   # the user has turned the screen saver off, as the program asks

# The program's wall clock is the real one moved by the whole seconds in
# $clock_file (libfaketime reads it at most a second late); its monotonic
# clock, which Qt's timers run on, is left alone, as a real clock change would.
clock_file="$work/faketime"
# libfaketime reads an offset only with its sign ("+120", "-3600").
set_clock() { printf '%+d\n' "$(($(date -d "today $1" +%s) - $(date +%s)))" >"$clock_file"; }
set_clock 06:58:00

cd "$work"
LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_CACHE_DURATION=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# find_window NAME: the id of the visible window of that name, waiting for it.
find_window() {
  local id
  id="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1)" || true
  [[ -n "$id" ]] || fail "no window named $1"
  echo "$id"
}

# click WINDOW DESIGN LEFT TOP WIDTH HEIGHT: clicks the middle of a control
# placed at LEFT TOP WIDTH HEIGHT twips in a window drawn DESIGN ("WxH"
# twips) large.
click() {
  local X Y WIDTH HEIGHT SCREEN WINDOW x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  read -r x y < <(awk -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" -v design="$2" \
    -v l="$3" -v t="$4" -v w="$5" -v h="$6" 'BEGIN {
      split(design, d, "x"); s = W / d[1]; if (H / d[2] < s) s = H / d[2]
      printf "%d %d\n", X + (W - d[1] * s) / 2 + (l + w / 2) * s, Y + (H - d[2] * s) / 2 + (t + h / 2) * s }')
  xdotool mousemove --sync "$x" "$y" click 1
  sleep 0.7
}

# peak SECONDS: the loudest sample on the null sink over the next SECONDS.
peak() {
  parec -d nullsink.monitor --raw --format=s16le --rate=48000 --channels=2 >"$work/heard.raw" &
  local rec=$!
  sleep "$1"
  kill "$rec"; wait "$rec" 2>/dev/null || true
  sox -t raw -r 48000 -e signed -b 16 -c 2 "$work/heard.raw" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}
loud() { awk -v p="$1" 'BEGIN { exit !(p > 0.05) }'; }
silent() { awk -v p="$1" 'BEGIN { exit !(p < 0.01) }'; }

welcome=8415x6000 clock=15360x11520 panel=11745x3615   # drawn sizes, twips

welcome_id="$(find_window '^Tocsinet Welcome$')"
click "$welcome_id" $welcome 2640 3720 3480 735             # Start Alarm Clock
# A machine that cannot be woken from sleep (no RTC alarm, or a helper
# without its capability) is told so before the clock: the user presses OK.
answer_start_boxes || fail "no alarm panel after Start Alarm Clock"
clock_id="$(find_window '^Tocsinet$')"
panel_id="$(find_window '^Alarm Clock$')"
click "$clock_id" $clock 7095 8655 1890 600                 # the cover's Start
click "$panel_id" $panel 2370 120 3300 1035                 # Pick Wav File Path
for _ in $(seq 50); do                                         # the question box
  question="$(xdotool search --onlyvisible --name '^Tocsinet$' | grep -vx "$clock_id" | head -1 || true)"
  [[ -n "$question" ]] && break
  sleep 0.2
done
[[ -n "$question" ]] || fail "no question after Pick Wav File Path"
xdotool key Return; sleep 0.7                                  # Yes: the default sounds
click "$panel_id" $panel 90 690 1500 240                    # Alarm.wav (left of its Test button)
click "$panel_id" $panel 7020 1650 1440 510                 # the alarm-time box
xdotool type --delay 50 '7:00 am'
click "$panel_id" $panel 6960 675 3075 930                  # Set Alarm
echo "armed at 7:00 am"

# Set Alarm's confirmation sound ends; then nothing sounds until the alarm.
for _ in $(seq 10); do p="$(peak 1)"; silent "$p" && break; done
silent "$p" || fail "sound long after arming, before the alarm time (peak $p)"
set_clock 06:59:57
p="$(peak 6)"
echo "peak heard from 6:59:57 to past 7:00:02: $p"
loud "$p" || fail "the alarm was not heard"

click "$panel_id" $panel 8490 1650 1545 540                 # Snooze
p="$(peak 2)"
echo "peak heard while snoozing: $p"
silent "$p" || fail "sound while snoozing"

click "$clock_id" $clock 9405 9540 2370 1125                # STOP / RESET ALARM
p="$(peak 2)"
echo "peak heard after STOP / RESET ALARM: $p"
silent "$p" || fail "sound after STOP / RESET ALARM"

click "$clock_id" $clock 13845 75 1545 570                  # EXIT
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after EXIT"
status=0; wait "$program_pid" || status=$?
((status == 0)) || fail "the program ended with status $status"
grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/program.log" && fail "sanitizer report"
echo "PASS: armed through the windows, rang at 7:00, silent after Snooze and after STOP / RESET ALARM"
