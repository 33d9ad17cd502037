# Sourced by the tests of the real program on a real desktop: starting it at
# a faked wall time, where its controls lie, what the sound server's null
# sink hears, failing with what was seen. The desktop's own file (gnome.sh,
# kwin.sh) gives:
#   desktop_windows          every window the desktop manages, bottom to top,
#                            as a JSON array of {title, wmClass, role, xid, type,
#                            fullscreen, minimized, focus, stackingIndex,
#                            frame and client {x y width height}, and,
#                            where the desktop tells it, buffer {width height}:
#                            what the client last drew, in its own pixels}
#   desktop_click X Y        a click at a point of the screen, as a user's
#   desktop_type TEXT        keys typed on the focused window ("\n": Return)
#   desktop_screenshot FILE
# Windows are chosen by selectors, jq filters on one window: `welcome`,
# `clock`, `panel`, `box` below, or any of the caller's own.
#
# Needs: $program (the binary) and $out (where a failure leaves its
# screenshot); sets $work (removed at exit), $program_pid.

welcome='.title == "Tocsinet Welcome"'
clock='.title == "Tocsinet" and .type == "NORMAL"'
panel='.role == "alarm-panel" and (.wmClass | ascii_downcase) == "tocsinet"'
box='(.type == "DIALOG" or .type == "MODAL_DIALOG") and (.wmClass | ascii_downcase) == "tocsinet"'
program_window='(.wmClass | ascii_downcase) == "tocsinet"'
xclock='(.wmClass | ascii_downcase) == "xclock"'

# The drawn size of each window (twips) and the places of the controls the
# tests press, in the 1024 layouts (src/startup/welcome_window.cpp,
# src/clock/layouts.cpp, src/alarm/layouts.cpp): left top width height.
declare -A design=([welcome]=8415x6000 [clock]=15360x11520 [panel]=11745x3615)
declare -A control=(
  [start_alarm_clock]="welcome 2640 3720 3480 735"
  [start_clock_only]="welcome 2640 4560 3495 495"
  [cover_start]="clock 7095 8655 1890 600"
  [stop_reset]="clock 9405 9540 2370 1125"
  [pick_sound]="panel 2370 120 3300 1035"
  [alarm_wav]="panel 90 690 1500 240"
  [time_box]="panel 7020 1650 1440 510"
  [set_alarm]="panel 6960 675 3075 930"
  [snooze]="panel 8490 1650 1545 540"
)

missing() {
  if [[ -n "${TOCSINET_REQUIRE_DESKTOP:-}" ]]; then
    echo "FAIL: $1 (scripts/setup.sh installs it)"; exit 1
  fi
  echo "$1: skipped"; exit 77
}

for tool in jq parec pactl sox xdotool xclock; do
  command -v "$tool" >/dev/null || missing "no $tool"
done
faketime_lib="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/lib/faketime/libfaketimeMT.so.1 2>/dev/null | head -1 || true)"
[[ -n "$faketime_lib" ]] || missing "no libfaketime"
pactl info >/dev/null 2>&1 || missing "no sound server"
# The sound server stays the caller's whatever the desktop's runtime folder.
export PULSE_SERVER="${PULSE_SERVER:-$(pactl info | sed -n 's/^Server String: //p')}"

work="$(mktemp -d)"
program_pid="" extra_pids=""
cleanup_program() {
  [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null
  [[ -n "${extra_pids:-}" ]] && kill $extra_pids 2>/dev/null
  rm -rf "$work"
}
trap cleanup_program EXIT

# fail MESSAGE: a fault after which the test cannot go on; tells on standard
# error, which reaches the log even from a command substitution.
fail() {
  flaw "$*"
  show_program_output
  exit 1
}

# flaw MESSAGE: a fault seen; the test goes on and fails at its end. The
# first leaves a screenshot.
flaws=0
flaw() {
  echo "FAIL: $*" >&2
  if ((flaws++ == 0)); then
    local shot="$out/$(basename "$0" .sh)_failure.png"
    desktop_screenshot "$shot" 2>/dev/null && echo "screen: $shot" >&2
  fi
}

show_program_output() { { echo "--- program output"; cat "$work/program.log" 2>/dev/null; } >&2; }

# finish SUMMARY: passes with SUMMARY, or fails for the flaws seen (a
# sanitizer's report in the program's output among them).
finish() {
  grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/program.log" && flaw "sanitizer report"
  if ((flaws)); then
    show_program_output
    exit 1
  fi
  echo "PASS: $1"
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds.
wait_until() {
  local tries=$(($1 * 5)); shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

# The program's wall clock is the real one moved by the whole seconds in
# $work/faketime (libfaketime reads it at most a second late); its monotonic
# clock, which Qt's timers run on, is left alone, as a real clock change would.
# follow_checkpoints READER HANDLER: while the screen-reader user READER (a
# PID) runs, each checkpoint it writes to $work/checkpoint ("POINT VALUES")
# is handed to HANDLER POINT VALUES and added to `checked`; then its status
# is left in `reader_status`.
follow_checkpoints() {
  local reader="$1" handler="$2" point values
  checked="" reader_status=0
  while kill -0 "$reader" 2>/dev/null; do
    if [[ -e "$work/checkpoint" ]]; then
      read -r point values <"$work/checkpoint"
      "$handler" "$point" "$values"
      checked+=" $point"
      rm -f "$work/checkpoint"
    fi
    sleep 0.2
  done
  wait "$reader" || reader_status=$?
}

set_clock() { printf '%+d\n' "$(($(date -d "today $1" +%s) - $(date +%s)))" >"$work/faketime"; }

# start_program: the program, at 6:58 am on its wall clock, in a home of its
# own; waits for its welcome window.
start_program() {
  set_clock 06:58:00
  mkdir -p "$work/home"
  (cd "$work" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LD_PRELOAD="$faketime_lib" \
    FAKETIME_TIMESTAMP_FILE="$work/faketime" FAKETIME_CACHE_DURATION=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" QT_QPA_PLATFORM=xcb \
    "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
  wait_until 30 window_shows "$welcome" || fail "no welcome window"
}

# desktop_window SELECTOR: the topmost window the selector takes, or nothing.
desktop_window() { desktop_windows | jq -c "[.[] | select($1)] | last // empty"; }
window_shows() { [[ -n "$(desktop_window "$1")" ]]; }

# window_field SELECTOR FIELD: one field of the window (jq path, raw).
window_field() { desktop_window "$1" | jq -r "$2"; }

# press NAME: clicks the middle of the control NAME (of the table above). A
# window draws its layout scaled by the smaller of its two ratios to the size
# it is drawn for, centred; the clock window draws it so on the whole screen,
# from its own corner, whatever size the desktop gave it.
press() {
  local form left top width height client point
  read -r form left top width height <<<"${control[$1]}"
  client="$(window_field "${!form}" '.client | "\(.x) \(.y) \(.width) \(.height)"')"
  [[ -n "$client" ]] || fail "no $form window to press $1 on"
  [[ "$form" == clock ]] && client="${client% * *} $(xdotool getdisplaygeometry)"
  point="$(awk -v design="${design[$form]}" -v l="$left" -v t="$top" -v w="$width" -v h="$height" -v c="$client" 'BEGIN {
      split(design, d, "x"); split(c, r, " "); s = r[3] / d[1]; if (r[4] / d[2] < s) s = r[4] / d[2]
      printf "%d %d\n", r[1] + (r[3] - d[1] * s) / 2 + (l + w / 2) * s, r[2] + (r[4] - d[2] * s) / 2 + (t + h / 2) * s }')"
  desktop_click $point
  sleep 0.7
}

# over SELECTOR SELECTOR: the first window is shown stacked above the second.
over() {
  desktop_windows | jq -e "([.[] | select(($1) and (.minimized | not))] | last) as \$a
    | ([.[] | select($2)] | last) as \$b | \$a != null and \$b != null and \$a.stackingIndex > \$b.stackingIndex" >/dev/null
}

# expect_full_screen WHAT: the clock window is in the full-screen state with
# its frame on the whole screen, panels included.
expect_full_screen() {
  local width height state
  read -r width height < <(xdotool getdisplaygeometry)
  state="$(desktop_window "$clock" | jq -c '{fullscreen, frame}')"
  [[ "$state" == "{\"fullscreen\":true,\"frame\":{\"x\":0,\"y\":0,\"width\":$width,\"height\":$height}}" ]] ||
    flaw "$1 is not full-screen: $state on a screen of ${width}x$height"
}

# answer_boxes: after a start button, answers with Return each message box
# that comes before the alarm panel (a screen saver the program cannot hold
# off, a laptop that cannot be woken).
answer_boxes() {
  for _ in $(seq 100); do
    if window_shows "$box"; then
      sleep 0.5; desktop_type $'\n'; sleep 0.5
    elif window_shows "$panel"; then
      return 0
    fi
    sleep 0.2
  done
  fail "no alarm panel after Start Alarm Clock"
}

# click_other_program: the user starts xclock (one that takes the focus) and
# clicks its window.
click_other_program() {
  xclock -digital -update 1 -xrm 'XClock.input: true' >/dev/null 2>&1 &
  extra_pids+=" $!"
  wait_until 10 window_shows "$xclock" || fail "xclock did not show"
  desktop_focus_click "$xclock"
  wait_until 5 eval '[[ "$(window_field "$xclock" .focus)" == true ]]' || fail "xclock did not take the focus"
}

# open_alarm_clock: Start Alarm Clock, and OK on the boxes before the clock.
open_alarm_clock() {
  press start_alarm_clock
  answer_boxes
  wait_until 10 window_shows "$clock" || fail "no clock window after Start Alarm Clock"
}

# pick_default_sound: Pick Wav File Path, and Yes (its Y key: Return is the
# button that has the focus, which differs between desktops) to the
# question whether to use the default sounds.
pick_default_sound() {
  press pick_sound
  wait_until 10 window_shows "$box" || fail "no question after Pick Wav File Path"
  desktop_type y; sleep 0.7
}

# set_alarm_at TIME: the default sound Alarm.wav, TIME typed in the
# alarm-time box, Set Alarm; then silence once the confirmation has sounded.
set_alarm_at() {
  press alarm_wav
  press time_box
  desktop_type "$1"
  press set_alarm
  wait_until 10 silent_for 1 || fail "sound long after arming, before the alarm time"
  echo "armed at $1"
}

# arm_alarm: the alarm armed for 7:00 am, 2 minutes ahead on the program's
# clock, as a user arms it.
arm_alarm() {
  open_alarm_clock
  press cover_start
  pick_default_sound
  set_alarm_at '7:00 am'
}

# ring: moves the program's clock to 3 s before the alarm; the ring must be heard.
ring() {
  set_clock 06:59:57
  loud_within 8 || fail "the alarm was not heard"
}

# peak SECONDS: the loudest sample on the null sink over the next SECONDS.
peak() {
  parec -d nullsink.monitor --raw --format=s16le --rate=48000 --channels=2 >"$work/heard.raw" &
  local rec=$!
  sleep "$1"
  kill "$rec"; wait "$rec" 2>/dev/null
  sox -t raw -r 48000 -e signed -b 16 -c 2 "$work/heard.raw" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}
silent_for() { awk -v p="$(peak "$1")" 'BEGIN { exit !(p < 0.01) }'; }
loud_within() {
  local tries=$1
  for _ in $(seq "$tries"); do awk -v p="$(peak 1)" 'BEGIN { exit !(p > 0.05) }' && return 0; done
  return 1
}
