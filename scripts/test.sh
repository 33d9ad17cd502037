#!/usr/bin/env bash
# Installs what is missing, builds, starts a private X server (Xvfb) and a
# PulseAudio server with a null sink, and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The audio tests restart the sound server: stop the one running now.
  [[ -n "${runtime:-}" && -f "$runtime/pulse/pid" ]] && PULSE_PID="$(cat "$runtime/pulse/pid")"
  [[ -n "${PULSE_PID:-}" ]] && kill "$PULSE_PID" 2>/dev/null || true
  [[ -n "${runtime:-}" ]] && rm -rf "$runtime"
}
trap cleanup EXIT

# A private X server for the tests that need a real one.
source "$root/scripts/private_xvfb.sh"
start_private_xvfb
export TOCSINET_TEST_DISPLAY="$XVFB_DISPLAY"
export TOCSINET_REQUIRE_X11=1

# A private sound server whose null sink the audio tests record.
runtime="$(mktemp -d)"; chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
pulseaudio -D -n --exit-idle-time=-1 --use-pid-file=yes --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=nullsink rate=48000 channels=2" 2>/dev/null || true
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
PULSE_PID="$(cat "$runtime/pulse/pid" 2>/dev/null || true)"
pacat --raw --latency-msec=10 </dev/zero >/dev/null 2>&1 &   # keeps the null sink's latency low
pids+=($!)
export TOCSINET_REQUIRE_AUDIO=1
pactl info >/dev/null 2>&1 || { echo "the test sound server did not start" >&2; exit 1; }

cd "$root/build"
ctest --output-on-failure --timeout 300 "$@"
