# Sourced by the tests that drive the real program as a user: a private X
# server, the program started there at a faked wall time (libfaketime) from a
# fresh working folder, its controls clicked by their place, the sound
# server's null sink listened to.
#
# Controls are found by their place: the window's real geometry (xdotool) plus
# the control's place in the layout tables (src/startup/welcome_window.cpp,
# src/clock/layouts.cpp, src/alarm/layouts.cpp, the 1024 layouts, in twips),
# scaled as the window scales what it draws: by the smaller of its two ratios
# to the size it is drawn for, centred.
#
# Needs the PulseAudio server that scripts/test.sh starts; skipped (77) where
# Xvfb, xdotool, libfaketime, sox, the PulseAudio tools or the sound server
# are missing, unless scripts/test.sh asked for them (TOCSINET_REQUIRE_X11,
# TOCSINET_REQUIRE_AUDIO): then it fails. The caller sets `out` (where a
# failure leaves its screenshot) and calls start_session, then
# start_program PROGRAM.

blackbox_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
welcome=8415x6000 clock=15360x11520 panel=11745x3615   # drawn sizes, twips

missing() {
  if [[ -n "${TOCSINET_REQUIRE_X11:-}${TOCSINET_REQUIRE_AUDIO:-}" ]]; then
    echo "FAIL: $1 (scripts/setup.sh installs it)"; exit 1
  fi
  echo "$1: skipped"; exit 77
}

# fail MESSAGE: tells on standard error, which reaches the log even from a
# command substitution.
fail() {
  {
    echo "FAIL: $*"
    import -window root "$out/${0##*/}_failure.png" 2>/dev/null && echo "screen: $out/${0##*/}_failure.png"
    echo "--- program output"; cat "$work/program.log"
  } >&2
  exit 1
}

# start_session: checks the tools, makes the working folder `work`, starts
# the private X server and cleans both up at exit (with whatever PIDs the
# caller adds to `pids`).
start_session() {
  local tool
  for tool in Xvfb xset xdotool parec pactl sox import; do
    command -v "$tool" >/dev/null || missing "no $tool"
  done
  faketime_lib="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/lib/faketime/libfaketimeMT.so.1 2>/dev/null | head -1 || true)"
  [[ -n "$faketime_lib" ]] || missing "no libfaketime"
  pactl info >/dev/null 2>&1 || missing "no sound server"

  work="$(mktemp -d)"
  pids=()
  trap end_session EXIT
  source "$blackbox_dir/../../scripts/private_xvfb.sh"
  source "$blackbox_dir/../../scripts/start_boxes.sh"
  start_private_xvfb
  export DISPLAY="$XVFB_DISPLAY"
  xset s off   # the user has turned the screen saver off, as the program asks
  # The program's wall clock is the real one moved by the whole seconds in
  # $clock_file (libfaketime reads it at most a second late); its monotonic
  # clock, which Qt's timers run on, is left alone, as a real clock change would.
  clock_file="$work/faketime"
}

end_session() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

# set_clock HH:MM:SS: the program's wall clock reads that time of today.
# libfaketime reads an offset only with its sign ("+120", "-3600").
set_clock() { printf '%+d\n' "$(($(date -d "today $1" +%s) - $(date +%s)))" >"$clock_file"; }

# start_program PROGRAM: started from the working folder; its PID is left
# in `program_pid`.
start_program() {
  (cd "$work" && LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_CACHE_DURATION=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    exec "$1" >"$work/program.log" 2>&1) &
  program_pid=$!
  pids+=("$program_pid")
}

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

# start_alarm_clock: "Start Alarm Clock" on the welcome window, OK on the
# boxes before the clock (a machine that cannot be woken from sleep: no RTC
# alarm, or a helper without its capability); leaves the clock window's and
# the panel's ids in `clock_id` and `panel_id`.
start_alarm_clock() {
  local welcome_id
  welcome_id="$(find_window '^Tocsinet Welcome$')"
  click "$welcome_id" $welcome 2640 3720 3480 735             # Start Alarm Clock
  answer_start_boxes || fail "no alarm panel after Start Alarm Clock"
  clock_id="$(find_window '^Tocsinet$')"
  panel_id="$(find_window '^Alarm Clock$')"
}

# pick_wav_file KEY: "Pick Wav File Path" after the cover's Start, and KEY
# answers the question (Return: Yes, the default sounds; Escape: No, the
# file lists).
pick_wav_file() {
  local question=""
  click "$clock_id" $clock 7095 8655 1890 600                 # the cover's Start
  click "$panel_id" $panel 2370 120 3300 1035                 # Pick Wav File Path
  for _ in $(seq 50); do                                         # the question box
    question="$(xdotool search --onlyvisible --name '^Tocsinet$' | grep -vx "$clock_id" | head -1 || true)"
    [[ -n "$question" ]] && break
    sleep 0.2
  done
  [[ -n "$question" ]] || fail "no question after Pick Wav File Path"
  xdotool key "$1"; sleep 0.7
}

# set_alarm TIME: types TIME into the alarm-time box and presses Set Alarm.
set_alarm() {
  click "$panel_id" $panel 7020 1650 1440 510                 # the alarm-time box
  xdotool type --delay 50 "$1"
  click "$panel_id" $panel 6960 675 3075 930                  # Set Alarm
}

# rings_at TIME: from three seconds before TIME (after the confirmation
# sound has ended and nothing sounds), the alarm is heard.
rings_at() {
  local p
  for _ in $(seq 10); do p="$(peak 1)"; silent "$p" && break; done
  silent "$p" || fail "sound long after arming, before the alarm time (peak $p)"
  set_clock "$(date -d "today $1 3 seconds ago" +%H:%M:%S)"
  p="$(peak 6)"
  echo "peak heard from 3 s before $1 to 3 s after: $p"
  loud "$p" || fail "the alarm was not heard"
}

# exit_cleanly: EXIT on the clock window ends the program with status 0 and
# no sanitizer report.
exit_cleanly() {
  local status=0
  click "$clock_id" $clock 13845 75 1545 570                  # EXIT
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after EXIT"
  wait "$program_pid" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/program.log"; then fail "sanitizer report"; fi
}
