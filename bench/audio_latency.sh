#!/usr/bin/env bash
# The audio benchmark: builds it, starts a private sound server with a null
# sink (as scripts/test.sh does) and measures the latency from setFileName to
# the first sound and the CPU taken while the alarm loops.
#   bench/audio_latency.sh [--runs N] [--cpu-seconds S]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target tocsinet_audio_bench tocsinet_sounds

runtime="$(mktemp -d)"; chmod 700 "$runtime"
cleanup() {
  [[ -f "$runtime/pulse/pid" ]] && kill "$(cat "$runtime/pulse/pid")" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
pulseaudio -D -n --exit-idle-time=-1 --use-pid-file=yes --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=nullsink rate=48000 channels=2" 2>/dev/null
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

QT_QPA_PLATFORM=offscreen "$root/build/bench/tocsinet_audio_bench" --sounds "$root/build/sounds" "$@"
