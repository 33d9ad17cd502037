#!/usr/bin/env bash
# Screenshots of the real program in every state, on screens of several sizes.
#
#   scripts/screenshots.sh [--desktop] OUTDIR [WIDTHxHEIGHT[@RATIO] ...]
#
# For each screen (by default the common laptop and desktop screens and the
# six layouts' drawn screens; "3840x2160@2" is a high-density screen that Qt
# scales by 2) it starts a private X server of that size, runs
# the built program (build/tocsinet) with its clock faked by faketime, drives
# it with xdotool through the states of an alarm and saves one PNG per state
# in OUTDIR/WIDTHxHEIGHT/. With --desktop the X server also runs openbox and
# the xcompmgr compositor, and the folder is OUTDIR/WIDTHxHEIGHT-desktop/.
# A private PulseAudio server with a null sink plays the sounds.
# Controls are found with tests/tools/control_places, which composes the
# real windows for that screen on the offscreen platform and prints where
# every control lies.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"   # the release preset's tree, which scripts/build.sh builds

desktop=0
if [[ "${1:-}" == "--desktop" ]]; then desktop=1; shift; fi
[[ $# -ge 1 ]] || { sed -n '2,12p' "$0"; exit 2; }
out="$1"; shift
screens=("$@")
[[ ${#screens[@]} -gt 0 ]] || screens=(1366x768 1920x1080 2560x1440 640x480 800x600 1024x768 1280x1024 1400x1050 1600x1200)
for tool in Xvfb xdotool import pulseaudio pactl; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
libfaketime="$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime.so.1$' | head -1)"
[[ -n "$libfaketime" ]] || { echo "libfaketime is missing (scripts/setup.sh installs faketime)" >&2; exit 1; }
[[ -x "$build/tocsinet" && -x "$build/tests/tools/control_places" ]] \
  || "$root/scripts/build.sh" --target tocsinet --target control_places >/dev/null

pids=()
program=""
runtime="$(mktemp -d)"
chmod 700 "$runtime"
stop_all() {
  [[ -n "$program" ]] && kill "$program" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ -f "$runtime/pulse/pid" ]] && kill "$(cat "$runtime/pulse/pid")" 2>/dev/null || true
  rm -rf "$runtime"
}
trap stop_all EXIT

export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
pulseaudio -D -n --exit-idle-time=-1 --use-pid-file=yes --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=nullsink rate=48000 channels=2" 2>/dev/null
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "the private sound server did not start" >&2; exit 1; }

source "$root/scripts/private_xvfb.sh"
source "$root/scripts/start_boxes.sh"

# window_id WINDOW: the visible window of the size control_places gives that
# window of the program (titles change, and message boxes share them).
window_id() {
  local w h id
  read -r w h < <(awk -v win="$1" '$1 == "window" && $2 == win { print $5, $6 }' <<<"$places")
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [[ $WIDTH -eq $((ratio * w)) && $HEIGHT -eq $((ratio * h)) ]] && { echo "$id"; return 0; }
  done
  echo "no visible window for $1" >&2
  return 1
}

# click WINDOW CONTROL [DX DY]: clicks the middle of a control (or DX, DY
# pixels into it) where its window lies now.
click() {
  local window="$1" control="$2" x y w h id
  read -r x y w h < <(awk -v win="$window" -v c="$control" '$1 == win && $2 == c { print $3, $4, $5, $6 }' <<<"$places")
  [[ -n "$x" ]] || { echo "no control $window $control" >&2; return 1; }
  id="$(window_id "$window")"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + ratio * (x + ${3:-$((w / 2))}))) $((Y + ratio * (y + ${4:-$((h / 2))}))) click 1
  sleep 0.8
}

shot() {
  xdotool mousemove 0 0   # no hover look, no tooltip
  sleep 0.4
  import -window root "$folder/$1.png"
  echo "  $1"
}

# wait_for TITLE [COUNT]: waits until COUNT (1) windows of that title show.
shot_start_box() { shot 02-start-box; }

wait_for() {
  local n
  for _ in $(seq 100); do
    n="$( (xdotool search --onlyvisible --name "$1" 2>/dev/null || true) | wc -l)"
    [[ $n -ge ${2:-1} ]] && { sleep 0.8; return 0; }
    sleep 0.2
  done
  echo "no window '$1' came" >&2
  return 1
}

# start [FAKE_TIME]: the program in the folder of the built-in sounds (so the
# file lists show them), its clock starting at FAKE_TIME if given.
start() {
  local fake=()
  [[ -n "${1:-}" ]] && fake=(LD_PRELOAD="$libfaketime" FAKETIME="@$1" DONT_FAKE_MONOTONIC=1)
  (cd "$build/sounds" && exec env QT_SCALE_FACTOR="$ratio" "${fake[@]}" "$build/tocsinet") >>"$folder/program.log" 2>&1 &
  program=$!
}

stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
  sleep 0.5
}

for screen in "${screens[@]}"; do
  folder="$out/$screen$([[ $desktop -eq 1 ]] && echo -desktop || true)"
  mkdir -p "$folder"
  : >"$folder/program.log"
  echo "$folder"
  pixels="${screen%@*}"
  ratio="$([[ "$screen" == *@* ]] && echo "${screen#*@}" || echo 1)"
  logical="$((${pixels%x*} / ratio))x$((${pixels#*x} / ratio))"
  places="$("$build/tests/tools/control_places" "$logical" 2>/dev/null)"
  layout="$(awk '$1 == "layout" { print $2 }' <<<"$places")"
  clock="frmLEDClock$layout" panel="AlarmForm$layout"

  before=("${pids[@]}")
  start_private_xvfb "$pixels"
  export DISPLAY="$XVFB_DISPLAY"
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
  if [[ $desktop -eq 1 ]]; then
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    xcompmgr >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  fi

  # Without a sound server: the sound-card box comes before the welcome window.
  PULSE_SERVER=unix:/nonexistent start
  wait_for '^Alarm Clock$'
  shot 00-no-sound-card
  stop

  # Not set, the screen-saver box, the file lists, a file chosen, About.
  start "2026-12-14 06:58:00"
  wait_for '^Tocsinet Welcome$'
  shot 01-welcome
  click Form1024 Command1
  # The boxes before the clock: the screen saver (only where the program
  # cannot hold the screen on itself) and a laptop that cannot be woken.
  answer_start_boxes shot_start_box
  wait_for '^Tocsinet$'
  shot 03-clock-not-set
  click "$clock" Alarmcoverstarttext
  shot 04-not-set
  click "$panel" cmdChange
  wait_for '^Tocsinet$' 2   # the question, titled like the clock window
  shot 05-default-sounds-question
  xdotool key Escape
  sleep 1
  shot 06-file-lists-open
  click "$panel" FileList 30 8
  shot 07-file-chosen
  click "$panel" Label4
  wait_for '^About Tocsinet$'
  shot 08-about
  stop

  # Default sounds, time typed, armed, the cover's reminder, ringing, snoozing.
  xset s off
  start "2026-12-14 06:59:20"
  started=$SECONDS
  wait_for '^Tocsinet Welcome$'
  click Form1024 Command1
  answer_start_boxes
  wait_for '^Tocsinet$'
  click "$clock" Alarmcoverstarttext
  click "$panel" cmdChange
  wait_for '^Tocsinet$' 2
  xdotool key Return
  sleep 1
  shot 09-default-sounds-open
  click "$panel" OptionAlarm 8
  shot 10-sound-chosen
  click "$panel" Text2
  xdotool type --delay 80 "7:00 am"
  shot 11-time-typed
  # Armed with the output muted: the panel says the ring will turn it up.
  pactl set-sink-mute nullsink 1
  sleep 0.3
  click "$panel" Command2
  shot 12-armed-output-muted
  click "$clock" Alarmcoverbtn
  shot 13-cover-with-reminder
  sleep $((started + 43 - SECONDS))   # the alarm rings at 07:00:00, 40 s after the start
  shot 14-ringing
  click "$panel" Command1
  shot 15-snoozing
  pactl set-sink-mute nullsink 0
  stop

  kill "${pids[@]:${#before[@]}}" 2>/dev/null || true
  pids=("${before[@]}")
done
