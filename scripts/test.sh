#!/usr/bin/env bash
# Installs what is missing; builds the program into build/ (the tree that
# `scripts/run.sh` starts and the package test packs) and every target with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/; starts a
# private X server (Xvfb) and a private PulseAudio server with a null sink;
# runs every test through CTest in build-sanitize/ (those in virtual time two
# at a time, then those in real time one at a time) and the fuzzer for a
# minute. Arguments go to ctest instead (for example `-R test_alarm_snooze`
# or `-L blackbox`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build_program() {
  "$root/scripts/build.sh" --target tocsinet
}

# The sanitize preset is Debug (-O0): the sanitized tree compiles in a quarter less CPU time than at
# -O1, and every check still works.
# The benchmarks are built here too (their scripts build them on request), so
# that they keep up with the program.
build_tests() {
  "$root/scripts/build.sh" --preset sanitize --target all tocsinet_ring_bench tocsinet_audio_bench
}

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The audio tests restart the sound server: stop the one running now.
  [[ -n "${runtime:-}" && -f "$runtime/pulse/pid" ]] && PULSE_PID="$(cat "$runtime/pulse/pid")"
  [[ -n "${PULSE_PID:-}" ]] && kill "$PULSE_PID" 2>/dev/null || true
  [[ -n "${runtime:-}" ]] && rm -rf "$runtime"
}

start_servers() {
  # A private X server for the tests that need a real one.
  source "$root/scripts/private_xvfb.sh"
  start_private_xvfb
  export TOCSINET_TEST_DISPLAY="$XVFB_DISPLAY"
  export TOCSINET_REQUIRE_X11=1
  # The desktop's services are played by python-dbusmock on private buses
  # (installed by setup.sh).
  export TOCSINET_REQUIRE_DBUSMOCK=1
  # The file lists' tests beside a FUSE file system that never answers
  # (python3-fusepy, installed by setup.sh) need root to mount it.
  [[ $(id -u) -eq 0 && -c /dev/fuse ]] && export TOCSINET_REQUIRE_FUSE=1
  # The real desktops that the `desktop` tests start headless themselves
  # (installed by setup.sh).
  export TOCSINET_REQUIRE_DESKTOP=1

  # A private sound server whose null sink the audio tests record.
  runtime="$(mktemp -d)"; chmod 700 "$runtime"
  export XDG_RUNTIME_DIR="$runtime"
  unset PULSE_SERVER
  # The program under test shows on the tests' own servers, never natively
  # on the desktop the tests were started from.
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
  pulseaudio -D -n --exit-idle-time=-1 --use-pid-file=yes --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink rate=48000 channels=2" 2>/dev/null || true
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  PULSE_PID="$(cat "$runtime/pulse/pid" 2>/dev/null || true)"
  pacat --raw --latency-msec=10 </dev/zero >/dev/null 2>&1 &   # keeps the null sink's latency low
  pids+=($!)
  export TOCSINET_REQUIRE_AUDIO=1
  pactl info >/dev/null 2>&1 || { echo "the test sound server did not start" >&2; return 1; }
}

# The typed-text fuzzer for a bounded time, on whole runs only.
run_fuzzer() {
  "$root/scripts/fuzz.sh" "${TOCSINET_FUZZ_SECONDS:-60}"
}

run_suite() {
  (cd "$root" && ctest --preset sanitize "$@")
}
real_time="integration|blackbox|desktop|accessibility|package"

"$root/scripts/setup.sh"
build_program
build_tests
trap cleanup EXIT
start_servers
if (($# == 0)); then
  # The tests that need nothing but the processor (virtual time, the
  # offscreen platform) run two at a time; those on real servers, desktops
  # and sound, which keep real time, one at a time after them.
  status=0
  run_suite --parallel 2 -LE "$real_time" || status=$?
  run_suite -L "$real_time" || status=$?
  run_fuzzer || status=$?
  exit "$status"
else
  run_suite "$@"
fi
