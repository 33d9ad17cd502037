#!/usr/bin/env bash
# The real program as a screen reader sees and drives it: on a private X
# server, a private session bus with at-spi2-core's accessibility bus on it,
# Qt's bridge to it forced on, driven by screen_reader_user.py through
# AT-SPI alone (python3-pyatspi): no mouse, no key events.
#
# Usage: test_screen_reader.sh PROGRAM alarm | table [WIDTHxHEIGHT ...]
#   alarm: armed at a faked wall time (libfaketime, as test_alarm_as_user.sh
#          does), heard ringing on the sound server's null sink, stopped.
#   table: every window of the layout each screen size chooses, read whole.
# Needs the PulseAudio server that scripts/test.sh starts; skipped (77) where
# Xvfb, dbus-daemon, at-spi2-core, python3-pyatspi, libfaketime or the sound
# server are missing, unless scripts/test.sh asked for them
# (TOCSINET_REQUIRE_X11, TOCSINET_REQUIRE_AUDIO): then it fails.
set -euo pipefail
program="$(realpath "$1")"
mode="$2"
shift 2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python=/usr/bin/python3   # Debian's, which has pyatspi

missing() {
  if [[ -n "${TOCSINET_REQUIRE_X11:-}${TOCSINET_REQUIRE_AUDIO:-}" ]]; then
    echo "FAIL: $1 (scripts/setup.sh installs it)"; exit 1
  fi
  echo "$1: skipped"; exit 77
}
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x "$launcher" ]] || missing "no at-spi2-core"
for tool in Xvfb dbus-daemon parec pactl; do
  command -v "$tool" >/dev/null || missing "no $tool"
done
"$python" -c 'import pyatspi' 2>/dev/null || missing "no python3-pyatspi"
faketime_lib="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/lib/faketime/libfaketimeMT.so.1 2>/dev/null | head -1 || true)"
[[ -n "$faketime_lib" ]] || missing "no libfaketime"
pactl info >/dev/null 2>&1 || missing "no sound server"

work="$(mktemp -d)"
pids=()
cleanup() {
  # The program first, then what it talks to.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
source "$here/../../scripts/private_xvfb.sh"

# run_once SIZE DRIVER...: the program on a screen of SIZE, with its own
# buses, driven by screen_reader_user.py DRIVER...; ends when the driver and
# the program have.
run_once() {
  local size="$1" status=0
  shift
  local mark=${#pids[@]}
  start_private_xvfb "$size"
  export DISPLAY="$XVFB_DISPLAY"
  xset s off 2>/dev/null || true   # the user has turned the screen saver off, as the program asks
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 50); do [[ -s "$work/bus" ]] && break; sleep 0.1; done
  DBUS_SESSION_BUS_ADDRESS="$(head -1 "$work/bus")"
  export DBUS_SESSION_BUS_ADDRESS
  # The accessibility bus and its registry, as a desktop session starts them.
  "$launcher" --launch-immediately --a11y=1 2>/dev/null &
  pids+=($!)

  # The program's wall clock is the real one moved by the whole seconds in
  # the clock file (libfaketime reads it at most a second late); its
  # monotonic clock, which Qt's timers run on, is left alone.
  local clock_file="$work/faketime"
  printf '%+d\n' "$(($(date -d "today 06:58:00" +%s) - $(date +%s)))" >"$clock_file"
  (cd "$work" && LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_CACHE_DURATION=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    exec "$program" >"$work/program.log" 2>&1) &
  local program_pid=$!
  pids+=("$program_pid")

  local args=("$@")
  [[ "${args[0]}" == alarm ]] && args+=("$clock_file")
  timeout 240 "$python" "$here/screen_reader_user.py" "${args[@]}" || status=$?
  if ((status == 0)) && [[ "${args[0]}" == alarm ]]; then
    # EXIT ends the program, with status 0.
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$program_pid" 2>/dev/null; then
      echo "FAIL: the program did not end after EXIT"; status=1
    else
      local ended=0
      wait "$program_pid" || ended=$?
      ((ended == 0)) || { echo "FAIL: the program ended with status $ended"; status=1; }
    fi
  fi
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/program.log"; then
    echo "FAIL: sanitizer report"; status=1
  fi
  if ((status != 0)); then
    echo "--- program output"; cat "$work/program.log"
  fi
  local i
  for ((i = ${#pids[@]} - 1; i >= mark; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  pids=("${pids[@]:0:mark}")
  return "$status"
}

case "$mode" in
  alarm) run_once 1024x768 alarm ;;
  table)
    (($#)) || set -- 640x480 800x600 1024x768 1280x1024 1400x1050 1600x1200
    for size in "$@"; do
      echo "--- screen $size"
      run_once "$size" table
    done
    ;;
  *) echo "usage: $0 PROGRAM alarm | table [WIDTHxHEIGHT ...]" >&2; exit 2 ;;
esac
