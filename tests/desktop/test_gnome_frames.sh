#!/usr/bin/env bash
# The clock at rest natively on the real GNOME Shell makes the shell compose
# no more than the seconds need: counted over 20 s, at most 1.5 frames a
# second (the seconds, and the odd frame of the shell's own). Twice, as a
# GNOME Wayland user starts the program (no platform asked, DISPLAY naming
# the session's Xwayland): Start Clock Only; and Start Alarm Clock left at
# its cover, behind which the alarm panel, made inside the clock, holds its
# guidance blinkers. A frame is a count, not a time: a busy machine draws no
# more of them.
#
# Usage: test_gnome_frames.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/gnome.sh"

[[ -S "$XDG_RUNTIME_DIR/wayland-0" ]] || fail "the desktop has no Wayland socket in $XDG_RUNTIME_DIR"
native_clock='.title == "Tocsinet" and .fullscreen'
native_box='.title == "Tocsinet" and (.fullscreen | not)'
seconds=20

# start_natively: the program as a native client, its welcome window placed
# by the shell.
start_natively() {
  mkdir -p "$work/home"
  (cd "$work" && exec env -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$program") >>"$work/program.log" 2>&1 &
  program_pid=$!
  wait_until 30 eval '[[ "$(window_field "$welcome" ".client.x > 0")" == true ]]' ||
    fail "no welcome window placed by the shell"
}

# rest: the clock full-screen in its own pixels, nothing else of the program
# shown (the boxes before it answered with Return), the pointer left on it.
rest() {
  for _ in $(seq 100); do
    if window_shows "$native_box"; then
      desktop_type $'\n'
    elif [[ "$(window_field "$native_clock" '.buffer.width')" == "$(screen_pixels | cut -dx -f1)" ]]; then
      shell_eval 'tocsinetTest.point(1000, 740)' >/dev/null && wait_until 5 input_done
      return 0
    fi
    sleep 0.2
  done
  fail "the clock did not come full-screen: $(desktop_windows)"
}

# expect_frames_at_rest WHAT: the shell's frames over $seconds seconds.
expect_frames_at_rest() {
  local before after
  before="$(shell_eval 'tocsinetTest.framesComposed()')" || fail "the shell counts no frames"
  sleep "$seconds"
  after="$(shell_eval 'tocsinetTest.framesComposed()')"
  awk -v n=$((after - before)) -v s="$seconds" 'BEGIN { exit !(n / s <= 1.5) }' ||
    flaw "$1: the shell composed $((after - before)) frames in $seconds s, more than 1.5 a second"
  echo "$1: $((after - before)) frames in $seconds s"
}

stop_program() {
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=""
}

start_natively
press start_clock_only
rest
expect_frames_at_rest "clock only"
stop_program

start_natively
press start_alarm_clock
rest
expect_frames_at_rest "the cover over the alarm panel"
stop_program
finish "natively on GNOME Shell, the resting clock (clock only, and the cover over the panel) costs the shell at most 1.5 frames a second"
