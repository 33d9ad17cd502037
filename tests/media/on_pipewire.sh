#!/usr/bin/env bash
# Runs a test against PipeWire, as a GNOME session of Debian 12 runs it:
# pipewire, wireplumber and pipewire-pulse on a D-Bus session bus of their
# own (dbus-run-session), in a fresh runtime folder, with a null sink
# "nullsink" as the default output; the test reaches it through the
# PulseAudio protocol as the program does.
#
# Usage: on_pipewire.sh COMMAND [ARGUMENTS...]. Skipped (77) without
# pipewire, wireplumber or pipewire-pulse, unless TOCSINET_REQUIRE_AUDIO=1.
set -euo pipefail
for tool in pipewire wireplumber pipewire-pulse pactl dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    [[ ${TOCSINET_REQUIRE_AUDIO:-} == 1 ]] && { echo "no $tool, though TOCSINET_REQUIRE_AUDIO=1" >&2; exit 1; }
    echo "no $tool: skipped"; exit 77
  fi
done

if [[ ${1:-} != --inside ]]; then
  exec dbus-run-session -- bash "${BASH_SOURCE[0]}" --inside "$@"
fi
shift

runtime="$(mktemp -d)"; chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
unset PULSE_SERVER
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

pipewire >"$runtime/pipewire.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -S "$runtime/pipewire-0" ]] && break; sleep 0.05; done
wireplumber >"$runtime/wireplumber.log" 2>&1 &
pids+=($!)
pipewire-pulse >"$runtime/pipewire-pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info | grep -q 'on PipeWire' || { echo "pipewire-pulse does not answer" >&2; tail "$runtime"/*.log >&2; exit 1; }
pactl load-module module-null-sink sink_name=nullsink rate=48000 channels=2 >/dev/null
for _ in $(seq 100); do pactl set-default-sink nullsink 2>/dev/null && [[ "$(pactl get-default-sink)" == nullsink ]] && break; sleep 0.05; done
[[ "$(pactl get-default-sink)" == nullsink ]] || { echo "the null sink is not the default" >&2; exit 1; }
echo "on $(pactl info | sed -n 's/^Server Name: //p')"
"$@"
