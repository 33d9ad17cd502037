#!/usr/bin/env bash
# The ring latency benchmark: builds it, starts a private X server (Xvfb) and
# a private sound server with a null sink, and measures how late the alarm
# rings (sound and first flash of the digits) with the real clock.
#   bench/ring_latency.sh [--runs N] [--lead SECONDS] [--cost SECONDS] [--muted] [--asleep]
# --muted: the null sink is muted and turned down after each arming.
# --asleep (root, /dev/fuse, python3-fusepy): the alarm's sound lies on a
# FUSE share (tests/support/sleepy_fs.py) that stops answering after each
# arming.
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

args=()
for arg in "$@"; do
  if [[ $arg == --asleep ]]; then
    share="$runtime/share"
    mkdir -p "$share" "$runtime/served"
    /usr/bin/python3 "$root/tests/support/sleepy_fs.py" "$share" "$runtime/served" "$runtime/asleep" &
    pids+=($!)
    for _ in $(seq 100); do grep -q " $share .* - fuse.sleepy " /proc/self/mountinfo && break; sleep 0.1; done
    trap 'cleanup; umount -l "$share" 2>/dev/null || true' EXIT
    args+=(--share "$share" --served "$runtime/served" --asleep "$runtime/asleep")
  else
    args+=("$arg")
  fi
done

DISPLAY="$display" QT_QPA_PLATFORM=xcb "$root/build/bench/tocsinet_ring_bench" "${args[@]}"
