#!/usr/bin/env bash
# The program on the real sway (wlroots, headless), started as a user of
# that session with no platform asked: it runs natively, and is driven as a
# screen reader drives it (tests/blackbox/screen_reader_user.py; sway's
# headless back end has no input devices). Armed for 7:00 am with its wall
# clock at 6:58:
# - the clock is full-screen on the whole output, and sway's tree shows
#   the program's idle inhibitor holding the output awake for its view
#   (inhibit_idle: true) while it is shown; moved to the scratchpad (how
#   sway minimises a window) it holds nothing, and shown again it holds
#   again;
# - the ring is heard on the null sink in its second, and mako, sway's
#   notification daemon, shows its "WAKE UP!" with Show the clock, Snooze
#   and STOP / RESET ALARM; its STOP / RESET ALARM, invoked through makoctl
#   as a key binding of the user's to `makoctl menu` invokes it (headless
#   sway has no pointer to click it with), silences the alarm, the
#   notification goes, and EXIT ends the program.
#
# Usage: test_sway_native.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/sway.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing "no python3-pyatspi"

clock_view='.title == "Tocsinet" and .wmClass == "net.tocsinet.Tocsinet"'
holds() { [[ "$(window_field "$clock_view" .inhibitIdle)" == "$1" ]]; }
on_clock() { sway_ipc "[app_id=\"net.tocsinet.Tocsinet\" title=\"^Tocsinet\$\"] $1" >/dev/null; }

check_resolution() {
  [[ "$1" == "$(screen_pixels)" ]] || flaw "the welcome window shows a resolution of $1 on a $(screen_pixels) screen"
  echo "the welcome window shows the resolution $1"
}

# check_screen_held: the clock full-screen, its view held awake while shown
# and not while in the scratchpad.
check_screen_held() {
  local size frame
  size="$(screen_size)"
  frame="$(desktop_window "$clock_view" | jq -c '{fullscreen, frame}')"
  [[ "$frame" == "{\"fullscreen\":true,\"frame\":{\"x\":0,\"y\":0,\"width\":${size%x*},\"height\":${size#*x}}}" ]] ||
    flaw "the clock is not full-screen natively: $frame on a screen of $size"
  wait_until 10 holds true || flaw "sway does not hold the screen on for the shown clock: $(desktop_windows)"
  echo "the clock is full-screen and sway holds the screen on for it"
  on_clock "move scratchpad"
  wait_until 10 holds false || flaw "sway holds the screen on for the clock in the scratchpad: $(desktop_windows)"
  on_clock "scratchpad show" && on_clock "fullscreen enable"
  wait_until 10 holds true || flaw "sway does not hold the screen on for the clock shown again: $(desktop_windows)"
  echo "minimised to the scratchpad it holds nothing, shown again it holds the screen on"
}

# stop_on_notification: mako's notification of the ring, and its STOP /
# RESET ALARM.
stop_on_notification() {
  local shown
  wait_until 10 eval '[[ -n "$(notification)" ]]' || { flaw "mako shows no notification of the ring"; return; }
  shown="$(notification)"
  [[ "$(jq -c '{app, summary, actions}' <<<"$shown")" == \
     '{"app":"Tocsinet","summary":"WAKE UP!","actions":["default","snooze","stop"]}' ]] ||
    flaw "mako shows another notification than the ring's: $shown"
  echo "mako shows $(jq -c '{summary, body}' <<<"$shown")"
  as_session_user makoctl invoke -n "$(jq -r .id <<<"$shown")" stop || flaw "mako did not invoke STOP / RESET ALARM"
  wait_until 10 eval '[[ -z "$(notification)" ]]' || flaw "the notification stays after the alarm stopped: $(notification)"
}

set_clock 06:58:00
mkdir -p "$work/home"
[[ -n "${TOCSINET_DESKTOP_USER:-}" ]] && chown -R "$TOCSINET_DESKTOP_USER:" "$work"
# libfaketime for the program alone, made as its user: its shared clock
# must be the user's own.
(cd "$work" && exec "${as_sway_user[@]}" env -u QT_QPA_PLATFORM HOME="$work/home" \
  XDG_CONFIG_HOME="$work/home/.config" LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$work/faketime" \
  FAKETIME_CACHE_DURATION=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$program") >>"$work/program.log" 2>&1 &
program_pid=$!
wait_until 30 window_shows "$welcome" || fail "no welcome window on sway"

TOCSINET_CHECKPOINT="$work/checkpoint" timeout 240 "${as_sway_user[@]}" /usr/bin/python3 "$reader" alarm \
  "$work/faketime" notification &
sway_checkpoint() {
  case "$1" in
    welcome-shown) check_resolution "$2" ;;
    panel-shown) check_screen_held ;;
    ringing) stop_on_notification ;;
  esac
}
follow_checkpoints $! sway_checkpoint
[[ "$checked" == " welcome-shown panel-shown question-shown ringing" ]] ||
  flaw "sway was not asked at each step: ${checked:-none}"
((reader_status == 0)) || flaw "the clock and the alarm did not go as a user expects on sway (above)"
wait_until 20 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end after EXIT"
status=0
wait "$program_pid" || status=$?
program_pid=""
((status == 0)) || flaw "the program ended with status $status"
finish "natively on sway: full-screen, the screen held on while shown and not in the scratchpad; the ring heard, stopped on mako's notification"
