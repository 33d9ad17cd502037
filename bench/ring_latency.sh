#!/usr/bin/env bash
# The ring latency benchmark: builds it, starts a private X server (Xvfb) and
# a private sound server with a null sink, and measures how late the alarm
# rings (sound and first flash of the digits) with the real clock.
#   bench/ring_latency.sh [--runs N] [--lead SECONDS] [--cost SECONDS] [--muted]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target tocsinet_ring_bench

pids=()
runtime="$(mktemp -d)"; chmod 700 "$runtime"
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ -f "$runtime/pulse/pid" ]] && kill "$(cat "$runtime/pulse/pid")" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# The windows on a private X server, as on a desktop.
source "$root/scripts/private_xvfb.sh"
start_private_xvfb
display="$XVFB_DISPLAY"
export TOCSINET_BENCH_X_PID="${pids[-1]}"

export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
pulseaudio -D -n --exit-idle-time=-1 --use-pid-file=yes --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=nullsink rate=48000 channels=2" 2>/dev/null
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

DISPLAY="$display" QT_QPA_PLATFORM=xcb "$root/build/bench/tocsinet_ring_bench" "$@"
