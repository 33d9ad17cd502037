# Sourced by the tests that drive the real program as a user: a private X
# server, the program started there at a faked wall time (libfaketime) from a
# fresh working folder, its controls clicked by their place, the sound
# server's null sink listened to.
#
# Controls are found by their place: the window's real geometry (xdotool)
# plus the control's place in its window as tests/tools/control_places
# prints it, which composes the real windows for this screen's size on the
# offscreen platform. No step waits a fixed time: after a click or a key the
# test waits, for ten seconds at most, for what it must bring (a window that
# shows or goes, a title, the keyboard in a window, a sound heard or ended)
# and fails naming what it waited for. The program reads its X events in
# the order they come, so a click needs no wait before the next click into
# a window that is already there.
#
# Needs the PulseAudio server that scripts/test.sh starts; skipped (77) where
# Xvfb, xdotool, xprop, xwininfo, libfaketime, sox, the PulseAudio tools or the sound
# server are missing, unless scripts/test.sh asked for them
# (TOCSINET_REQUIRE_X11, TOCSINET_REQUIRE_AUDIO): then it fails. The caller
# sets `out` (where a failure leaves its screenshot) and calls start_session
# CONTROL_PLACES, then start_program PROGRAM.

blackbox_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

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

# start_session CONTROL_PLACES: checks the tools, makes the working folder
# `work`, starts the private X server, reads where the windows place their
# controls on its screen, and cleans up at exit (with whatever PIDs the
# caller adds to `pids`).
start_session() {
  local tool
  places_tool="$1"
  for tool in Xvfb xset xdotool xprop xwininfo parec pactl sox import; do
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
  read_places
}

# read_places: where the program's windows place their controls on this
# screen (control_places: "window FORM left top width height" for each
# window, then "FORM CONTROL left top width height" for each control), and
# the forms of the layout it chooses: `form` maps welcome, clock and panel
# to them.
read_places() {
  local size
  size="$(xdotool getdisplaygeometry | tr ' ' x)"
  places="$("$places_tool" "$size" 2>"$work/places.log")" || fail "control_places failed for $size: $(cat "$work/places.log")"
  layout="$(awk '$1 == "layout" { print $2; exit }' <<<"$places")"
  [[ -n "$layout" ]] || fail "control_places chose no layout for $size"
  declare -gA form=([welcome]=Form1024 [clock]="frmLEDClock$layout" [panel]="AlarmForm$layout")
}

end_session() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

# await WHAT COMMAND...: COMMAND again every tenth of a second until it
# succeeds; after ten seconds the test fails, naming WHAT it waited for.
await() {
  local what="$1" deadline=$((SECONDS + 10))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "no $what within 10 s"
    sleep 0.1
  done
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

# The program's windows as the test found them: WINDOW is welcome, clock or
# panel.
window_id() {
  case "$1" in
    welcome) echo "$welcome_id" ;;
    clock) echo "$clock_id" ;;
    panel) echo "$panel_id" ;;
  esac
}

# click WINDOW CONTROL [DX [DY]]: clicks the middle of the control (or DX,
# DY pixels into it) where its window lies now. The window must have the size
# control_places composed it at, or the places would not hold.
click() {
  local id x y w h cw ch X Y WIDTH HEIGHT SCREEN WINDOW
  id="$(window_id "$1")"
  read -r x y w h < <(awk -v f="${form[$1]}" -v c="$2" '$1 == f && $2 == c { print $3, $4, $5, $6; exit }' <<<"$places")
  [[ -n "$x" ]] || fail "control_places places no $2 on ${form[$1]}"
  read -r cw ch < <(awk -v f="${form[$1]}" '$1 == "window" && $2 == f { print $5, $6; exit }' <<<"$places")
  eval "$(xdotool getwindowgeometry --shell "$id")"
  [[ "$WIDTH $HEIGHT" == "$cw $ch" ]] || fail "the $1 window is ${WIDTH}x$HEIGHT, composed at ${cw}x$ch"
  xdotool mousemove --sync $((X + x + ${3:-$((w / 2))})) $((Y + y + ${4:-$((h / 2))})) click 1
}

# The X server's view of the program's windows.
gone() { [[ "$(xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}')" != IsViewable ]]; }
has_keyboard() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
titled() { [[ "$(xprop -id "$1" _NET_WM_NAME 2>/dev/null)" == "_NET_WM_NAME(UTF8_STRING) = \"$2\"" ]]; }
# box_shows: a message box, titled like the clock window but another window,
# shows; its id is left in `box_id`.
box_shows() {
  box_id="$(xdotool search --onlyvisible --name '^Tocsinet$' 2>/dev/null | grep -vx "$clock_id" | head -1 || true)"
  [[ -n "$box_id" ]]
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

# listen: the null sink's monitor recorded from now on, for heard and ended
# to read while it goes on; the next listen starts afresh.
listen() {
  [[ -n "${listener:-}" ]] && { kill "$listener" 2>/dev/null; wait "$listener" 2>/dev/null || true; }
  parec -d nullsink.monitor --raw --format=s16le --rate=48000 --channels=2 >"$work/listened.raw" &
  listener=$!
  pids+=("$listener")
}
# recorded_peak [BYTES]: the loudest sample recorded since listen, or in its
# last BYTES (whole frames of four bytes).
recorded_peak() {
  local size
  size=$(($(stat -c %s "$work/listened.raw") / 4 * 4))
  ((size >= ${1:-4})) || return 1
  head -c "$size" "$work/listened.raw" | tail -c "${1:-$size}" \
    | sox -t raw -r 48000 -e signed -b 16 -c 2 - -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}
# heard: a sound since listen; ended: the last half second was silent.
heard() { local p; p="$(recorded_peak)" && loud "$p"; }
ended() { local p; p="$(recorded_peak 96000)" && silent "$p"; }

# start_alarm_clock: "Start Alarm Clock" on the welcome window, OK on the
# boxes before the clock (a machine that cannot be woken from sleep: no RTC
# alarm, or a helper without its capability); leaves the clock window's and
# the panel's ids in `clock_id` and `panel_id`.
start_alarm_clock() {
  welcome_id="$(find_window '^Tocsinet Welcome$')"
  click welcome Command1                                      # Start Alarm Clock
  answer_start_boxes || fail "no alarm panel after Start Alarm Clock"
  clock_id="$(find_window '^Tocsinet$')"
  panel_id="$(find_window '^Alarm Clock$')"
}

# pick_wav_file KEY: "Pick Wav File Path" after the cover's Start, and KEY
# answers the question (Return: Yes, the default sounds; Escape: No, the
# file lists).
pick_wav_file() {
  click clock Alarmcoverstarttext                             # the cover's Start
  click panel cmdChange                                       # Pick Wav File Path
  await "question after Pick Wav File Path" box_shows
  await "keyboard in the question" has_keyboard "$box_id"
  xdotool key "$1"
  await "end of the question after $1" gone "$box_id"
}

# confirmed WHAT: the confirmation sound of a sound taken (listened for
# since before WHAT) is heard, and ends.
confirmed() {
  await "confirmation sound after $1" heard
  await "end of the confirmation sound after $1" ended
}

# choose_default_sound OPTION: the round button of that default sound's
# option; the sound is taken when its confirmation is heard.
choose_default_sound() {
  listen
  click panel "$1" 8
  confirmed "$1"
}

# set_alarm TIME: types TIME into the alarm-time box and presses Set Alarm;
# the alarm is armed when its confirmation is heard.
set_alarm() {
  click panel Text2                                           # the alarm-time box
  await "keyboard in the alarm panel" has_keyboard "$panel_id"
  xdotool type --delay 50 "$1"
  listen
  click panel Command2                                        # Set Alarm
  await "confirmation sound after Set Alarm" heard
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

# ticking: the clock window's picture changes within two seconds.
ticking() {
  local before
  before="$(import -window "$clock_id" rgb:- 2>/dev/null | md5sum)"
  for _ in $(seq 10); do
    sleep 0.2
    [[ "$(import -window "$clock_id" rgb:- 2>/dev/null | md5sum)" != "$before" ]] && return 0
  done
  return 1
}

ended_program() { ! kill -0 "$program_pid" 2>/dev/null; }

# exit_cleanly: EXIT on the clock window ends the program with status 0 and
# no sanitizer report.
exit_cleanly() {
  local status=0
  click clock Text2                                           # EXIT (Text3 in the 640 layout)
  await "end of the program after EXIT" ended_program
  wait "$program_pid" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/program.log"; then fail "sanitizer report"; fi
}
