#!/usr/bin/env bash
# Screenshots of the real program, each layout on a private X server the size
# of the screen it is drawn for (640x480, 800x600, 1024x768, 1280x1024,
# 1400x1050, 1600x1200), through the states that change texts and
# colours: welcome, clock with its cover, panel not set, About, default sounds,
# sound chosen, time typed (automatic snooze ticked), armed, cover with the
# armed reminder, ringing, snoozing, and after STOP / RESET the file lists.
# The wall clock is faked (faketime) so the alarm rings a minute after start.
#
#   scripts/screenshot_states.sh [output folder] [layout ...]
#
# Needs a build (scripts/build.sh), Xvfb, xdotool, imagemagick's import,
# faketime and pulseaudio. PNG files land in the output folder (default
# build/screenshots), named <layout>_<step>_<state>.png.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build/screenshots}"
shift || true
layouts=("$@")
[[ ${#layouts[@]} -gt 0 ]] || layouts=(640 800 1024 1280 1400 1600)
program="$root/build/tocsinet"
[[ -x "$program" ]] || { echo "build the program first: scripts/build.sh" >&2; exit 1; }
mkdir -p "$out"

# Places in twips (left top width height) of the controls the script clicks,
# per layout: the clock's Start text and "Cover Alarm Setup" and STOP / RESET;
# the panel's place on the screen, then its "Pick Wav File Path", first
# default-sound option, alarm-time box, Set Alarm, Snooze, automatic-snooze
# box, "About Tocsinet".
declare -A screen_height start coverbtn stop panel pick option timebox setalarm snooze autosnooze about
screen_height=([640]=480 [800]=600 [1024]=768 [1280]=1024 [1400]=1050 [1600]=1200)
start=([640]="3930 5235 1590 420" [800]="5385 6060 2055 630" [1024]="7095 8655 1890 600"
       [1280]="7665 11340 4080 1095" [1400]="9060 11295 4080 1095" [1600]="9960 11355 4080 1095")
coverbtn=([640]="5970 6900 1875 270" [800]="7545 8265 2250 300" [1024]="9420 10740 2370 300"
          [1280]="12030 14445 3375 450" [1400]="13710 14400 3375 450" [1600]="14610 14460 3375 450")
stop=([640]="5970 6315 1875 540" [800]="7545 7350 2265 855" [1024]="9405 9540 2370 1125"
      [1280]="12000 12675 3405 1650" [1400]="13695 12660 3405 1650" [1600]="14595 12720 3405 1650")
panel=([640]="150 3795" [800]="1665 4590" [1024]="1830 5895" [1280]="3090 7500" [1400]="4515 7500"
       [1600]="4995 7500")
narrow_pick="1800 150 2055 525"; wide_pick="2760 570 3300 1080"
pick=([640]="$narrow_pick" [800]="$narrow_pick" [1024]="2370 120 3300 1035" [1280]="$wide_pick"
      [1400]="2760 570 3360 1080" [1600]="$wide_pick")
option=([640]="30 30 1545 240" [800]="30 30 1545 240" [1024]="90 690 2145 240" [1280]="180 1005 2145 240"
        [1400]="105 1005 2145 240" [1600]="120 1050 2145 240")
timebox=([640]="5190 1140 1470 495" [800]="5190 1140 1470 495" [1024]="7020 1650 1440 510"
         [1280]="7500 2655 1650 555" [1400]="7500 2655 1650 555" [1600]="7500 2655 1650 555")
setalarm=([640]="5190 540 2535 600" [800]="5190 540 2535 600" [1024]="6960 675 3075 930"
          [1280]="7425 1335 3540 1290" [1400]="7425 1335 3540 1290" [1600]="7425 1320 3540 1290")
snooze=([640]="6690 1140 1065 525" [800]="6690 1140 1065 525" [1024]="8490 1650 1545 540"
        [1280]="9180 2670 1800 570" [1400]="9180 2670 1800 570" [1600]="9180 2670 1800 570")
autosnooze=([640]="5220 960 2415 135" [800]="5220 960 2415 135" [1024]="6990 1410 2835 165"
            [1280]="7485 2340 3240 285" [1400]="7485 2340 3240 285" [1600]="7485 2340 3240 285")
about=([640]="4170 630 915 465" [800]="4170 630 915 465" [1024]="5805 1020 1005 465"
       [1280]="6300 2085 1005 465" [1400]="6300 2115 1005 435" [1600]="6300 2085 1005 465")

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ -n "${runtime:-}" && -f "$runtime/pulse/pid" ]] && kill "$(cat "$runtime/pulse/pid")" 2>/dev/null || true
  [[ -n "${runtime:-}" ]] && rm -rf "$runtime"
}
trap cleanup EXIT

# A private sound server, so that the welcome window finds a sound card.
runtime="$(mktemp -d)"; chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
pulseaudio -D -n --exit-idle-time=-1 --use-pid-file=yes --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=nullsink rate=48000 channels=2" 2>/dev/null || true
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

# The centre of a place in twips, in screen pixels, shifted by a place's
# origin in twips.
centre() { # left top width height [origin-left origin-top]
  local x=$(( ($1 + $3 / 2 + ${5:-0}) / 15 )) y=$(( ($2 + $4 / 2 + ${6:-0}) / 15 ))
  echo "$x $y"
}
click_at() { xdotool mousemove "$1" "$2" click 1; sleep 0.6; }
click_clock() { click_at $(centre $1); }
click_panel() { # place, layout
  local p=(${panel[$2]})
  click_at $(centre $1 "${p[0]}" "${p[1]}")
}
shot() { sleep 0.4; import -window root "$out/$1.png"; }

for layout in "${layouts[@]}"; do
  width=$layout; height=${screen_height[$layout]}
  display=""
  for n in $(seq 120 199); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!; pids+=($xvfb); display=":$n"; break
  done
  export DISPLAY="$display"
  for _ in $(seq 200); do xset q >/dev/null 2>&1 && break; sleep 0.1; done
  xset s off  # no screen saver: its warning would come first
  # The sounds folder is the working folder: the file list shows its sounds.
  start_time="$(date +%F) 06:59:00"
  (cd "$root/build/sounds" && exec faketime -f "@$start_time" "$program") &
  app=$!; pids+=($app); launched=$(date +%s)
  sleep 3
  s=0; step() { s=$((s + 1)); shot "$(printf '%s_%02d_%s' "$layout" "$s" "$1")"; }
  step welcome
  # "Start Alarm Clock": the welcome window is centred, 561 x 400 pixels.
  click_at $(( (width - 561) / 2 + 292 )) $(( (height - 400) / 2 + 272 )); sleep 1
  step clock_cover
  click_clock "${start[$layout]}"; step panel_not_set
  click_panel "${about[$layout]}" "$layout"; step about
  xdotool key Escape; sleep 0.5
  click_panel "${pick[$layout]}" "$layout"; sleep 0.5; xdotool key Return; step default_sounds
  o=(${option[$layout]}); p=(${panel[$layout]})
  click_at $(( (p[0] + o[0]) / 15 + 6 )) $(( (p[1] + o[1] + o[3] / 2) / 15 )); step sound_chosen
  click_panel "${timebox[$layout]}" "$layout"
  click_panel "${autosnooze[$layout]}" "$layout"
  xdotool type --delay 80 "7:00 am"; step time_typed
  click_panel "${setalarm[$layout]}" "$layout"; step armed
  click_clock "${coverbtn[$layout]}"; step cover_reminder
  # The alarm rings at 7:00:00 of the faked clock, a minute after the start.
  while (( $(date +%s) < launched + 62 )); do sleep 0.5; done
  step ringing; sleep 0.2; step ringing_blink
  click_panel "${snooze[$layout]}" "$layout"; step snoozing; sleep 0.2; step snoozing_blink
  click_clock "${stop[$layout]}"; click_clock "${start[$layout]}"
  click_panel "${pick[$layout]}" "$layout"; sleep 0.5; xdotool key Escape; step file_lists
  kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
done
echo "screenshots in $out"
