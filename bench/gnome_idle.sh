#!/usr/bin/env bash
# Idle cost of Tocsinet's clock on a real GNOME Shell 43 (headless, Mesa's
# software renderer: scripts/desktop_session.sh), next to `xclock -digital
# -update 1` on the same desktop, through Xwayland and natively.
#
# One session; each program runs alone on it, one after the other, so that
# Xwayland's and the shell's work is charged to the program that caused it:
# xclock, then Tocsinet in each mode, clicked through the shell's own
# pointer:
#   xwayland      on Xwayland (QT_QPA_PLATFORM=xcb), "Start Clock Only"
#   native        as a GNOME Wayland user starts it (no platform asked,
#                 DISPLAY set): natively, "Start Clock Only"
#   native-cover  natively, "Start Alarm Clock" left at its cover (the alarm
#                 panel behind it, inside the clock)
# Over the window after a settling time it reports the frames the shell
# composed per second (its stage's after-paint), CPU ms per minute of the
# program (all threads), of Xwayland and of gnome-shell, the program's
# wakeups per second and its busiest threads; then the goals: at most 1.2
# frames a second; through Xwayland the program + Xwayland, natively the
# program alone, at most 1.5 times xclock + Xwayland. A missed goal is
# reported, not an error.
#
#   bench/gnome_idle.sh [-s SECONDS] [-w SETTLE] [-r RUNS] [-m "MODES"] [-b BINARY]
#     (default 60 s windows after 30 s settling, 1 run, all three modes,
#     build/tocsinet)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
seconds=60 settle=30 runs=1 binary="" modes="xwayland native native-cover"
while [ $# -gt 0 ]; do
    case "$1" in
        -s) seconds="$2"; shift 2 ;;
        -w) settle="$2"; shift 2 ;;
        -r) runs="$2"; shift 2 ;;
        -b) binary="$2"; shift 2 ;;
        -m) modes="$2"; shift 2 ;;
        *) sed -n '2,26p' "$0" >&2; exit 2 ;;
    esac
done
die() { echo "gnome_idle: $*" >&2; exit 1; }

"$root/scripts/setup.sh"
if [ -z "$binary" ]; then
    binary="$root/build/tocsinet"
    [ -x "$binary" ] || "$root/scripts/build.sh" --target tocsinet >&2 || die "build failed"
fi
source "$here/cpu_meter.sh"
source "$root/scripts/desktop_session.sh"

tmp="$(mktemp -d)"
app_pid="" pulse_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    stop_desktop_session "$tmp/gnome"
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# A private sound server with a null sink, so that the program finds a sound
# card and says nothing about it.
mkdir -m 700 "$tmp/pulse"
XDG_RUNTIME_DIR="$tmp/pulse" pulseaudio -D -n --exit-idle-time=-1 --use-pid-file=yes \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=nullsink" 2>/dev/null ||
    die "pulseaudio did not start"
pulse_pid="$(cat "$tmp/pulse/pulse/pid")"
export PULSE_SERVER="unix:$tmp/pulse/pulse/native"

start_gnome_session "$tmp/gnome" 1024x768 || die "GNOME Shell did not start"
source "$tmp/gnome/env"
session_process() {
    local p
    for p in $(desktop_session_pids "$tmp/gnome"); do
        if [ "$(cat "/proc/$p/comm" 2>/dev/null)" = "$1" ]; then echo "$p"; fi
    done
}
xwayland_pid="$(session_process Xwayland)" shell_pid="$(session_process gnome-shell)"
shell() { busctl --user --json=short call org.gnome.Shell /org/gnome/Shell org.gnome.Shell Eval s "$1" | jq -r '.data[1]'; }
shell "$(cat "$root/tests/desktop/gnome_shell.js")" >/dev/null
shell 'Main.overview.hide(); Main.messageTray.getSources().forEach(s => s.destroy())' >/dev/null

# window TITLE: the shell's description of the window, once it shows where
# the shell placed it (centred, or full-screen).
window() {
    local w
    for _ in $(seq 150); do
        w="$(shell 'tocsinetTest.windows()' | jq -c --arg t "$1" \
            '[.[] | select(.title == $t and .client.width > 0 and (.fullscreen or .client.x > 0))] | last // empty')"
        [ -n "$w" ] && { echo "$w"; return; }
        sleep 0.2
    done
    die "no window $1"
}

# measure NAME: frames the shell composed, CPU of the running program,
# Xwayland and the shell over the window; one result line.
measure() {
    local p0 x0 s0 f0 p1 x1 s1 f1 t0 t1
    thread_switches "$app_pid" >"$tmp/sw0"
    f0="$(shell 'tocsinetTest.framesComposed()')"
    p0="$(cpu_ns "$app_pid")" x0="$(cpu_ns "$xwayland_pid")" s0="$(cpu_ns "$shell_pid")" t0="$EPOCHREALTIME"
    sleep "$seconds"
    p1="$(cpu_ns "$app_pid")" x1="$(cpu_ns "$xwayland_pid")" s1="$(cpu_ns "$shell_pid")" t1="$EPOCHREALTIME"
    f1="$(shell 'tocsinetTest.framesComposed()')"
    thread_switches "$app_pid" >"$tmp/sw1"
    awk -v name="$1" -v df=$((f1 - f0)) -v dp=$((p1 - p0)) -v dx=$((x1 - x0)) -v ds=$((s1 - s0)) \
        -v t0="$t0" -v t1="$t1" '
        NR == FNR { sw[$1] = $3; ns[$1] = $4; next }
        { k = 60 / (t1 - t0) / 1e6; w += ($3 - sw[$1]) / (t1 - t0); c = ($4 - ns[$1]) * k
          if (c >= 1) threads = threads sprintf(" %s:%.0f", $2, c) }
        END { printf "%s %.2f %.1f %.1f %.1f %.2f%s\n", name, df / (t1 - t0), dp * k, dx * k, ds * k, w, threads }' \
        "$tmp/sw0" "$tmp/sw1"
}

# start_tocsinet MODE: Tocsinet started and brought to rest in that mode.
start_tocsinet() {
    local platform=(QT_QPA_PLATFORM=xcb) button="2640 4560 3495 495" x y w
    [ "$1" = xwayland ] || platform=(-u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0)
    [ "$1" = native-cover ] && button="2640 3720 3480 735"   # Start Alarm Clock
    (cd "$tmp" && exec env "${platform[@]}" HOME="$tmp/gnome/home" "$binary") >"$tmp/tocsinet.log" 2>&1 &
    app_pid=$!
    # The button, at its place in the welcome window (8415x6000 twips).
    read -r x y < <(window "Tocsinet Welcome" | jq -r --arg b "$button" '($b | split(" ") | map(tonumber)) as [$l, $t, $w, $h]
        | .client | "\(.x + .width * ($l + $w / 2) / 8415) \(.y + .height * ($t + $h / 2) / 6000)"')
    shell "tocsinetTest.click($x, $y)" >/dev/null
    # The message boxes before the clock (a laptop that cannot wake) answered.
    for _ in $(seq 100); do
        w="$(shell 'tocsinetTest.windows()' | jq -c '[.[] | select(.title == "Tocsinet")] | last // empty')"
        if [ "$(jq -r .fullscreen <<<"$w")" = true ]; then break; fi
        [ -n "$w" ] && [ "$(jq -r .focus <<<"$w")" = true ] && shell 'tocsinetTest.type("\n")' >/dev/null
        sleep 0.3
    done
    clock="$(window Tocsinet)"
    shell 'tocsinetTest.point(1000, 740)' >/dev/null   # the pointer left at rest
}

results=()
for run in $(seq "$runs"); do
    echo "run $run: xclock" >&2
    xclock -digital -update 1 >/dev/null 2>&1 &
    app_pid=$!
    window xclock >/dev/null
    sleep "$settle"
    results+=("$(measure xclock)")
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

    for mode in $modes; do
        echo "run $run: tocsinet $mode" >&2
        start_tocsinet "$mode"
        sleep "$settle"
        results+=("$(measure "tocsinet-$mode@$(jq -r '"\(.frame.x),\(.frame.y),\(.frame.width)x\(.frame.height)\(if .fullscreen then ",full-screen" else "" end)"' <<<"$clock")")")
        kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
    done
done

printf '\nIdle clock on headless GNOME Shell (%s s windows after %s s settling, %s)\n' "$seconds" "$settle" "$(date +%F)"
printf '| program | frames/s | app ms/min | Xwayland ms/min | app + Xwayland | gnome-shell ms/min | app wakeups/s | app threads ms/min |\n|---|---|---|---|---|---|---|---|\n'
for r in "${results[@]}"; do
    read -r name frames app x shellcpu wake threads <<<"$r"
    printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$frames" "$app" "$x" \
        "$(awk -v a="$app" -v x="$x" 'BEGIN {print a + x}')" "$shellcpu" "$wake" "$threads"
done
printf '%s\n' "${results[@]}" | awk '
    function mean(m) { return sum[m] / n[m] }
    { split($1, part, "@"); m = part[1]; n[m]++; frames[m] += $2
      sum[m] += (m ~ /^tocsinet-native/) ? $3 : $3 + $4 }
    END { ref = mean("xclock"); printf "\nGoals (xclock + Xwayland: %.1f ms/min):\n", ref
          for (m in n) { if (m == "xclock") continue
              r = mean(m) / ref; f = frames[m] / n[m]
              printf "  %s: %.2f frames/s (goal 1.2): %s; %s %.1f ms/min, %.2fx (goal 1.5): %s\n", m, f,
                     (f <= 1.2) ? "met" : "MISSED", (m ~ /native/) ? "app" : "app + Xwayland", mean(m), r,
                     (r <= 1.5) ? "met" : "MISSED" } }'
printf '(load average %s, %s cores)\n' "$(cut -d' ' -f1-3 /proc/loadavg)" "$(nproc)"
