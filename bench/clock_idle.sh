#!/usr/bin/env bash
# Idle cost of Tocsinet's clock-only mode next to `xclock -digital -update 1`.
#
# Each program runs alone on its own Xvfb (1024x768x24, -noreset, screen
# saver off), one after the other, so that the X server's work is charged to
# the program that caused it. For each program the script reports:
#   - CPU ms per minute of the program and of its X server (utime+stime from
#     /proc/PID/stat over the window, after a settling time),
#   - RSS and PSS of the program (/proc/PID/smaps_rollup) at the end,
#   - launch to first mapped window in ms (median over a few launches),
# and compares Tocsinet with its goals. A missed goal is reported, not an
# error: the exit status is non-zero only when something failed to run.
#
# Tocsinet needs a sound device, so a private PulseAudio server with a null
# sink is started for the run (own runtime dir, own home, stopped at exit).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

seconds="${BENCH_SECONDS:-60}"
settle="${BENCH_SETTLE:-5}"
launches="${BENCH_LAUNCHES:-3}"
binary="${BENCH_BINARY:-}"
build=0

usage() {
    cat <<EOF
Usage: ./bench/clock_idle.sh [options]
  -s, --seconds N    measuring window in seconds (default 60, env BENCH_SECONDS)
  -w, --settle N     settling time before the window (default 5, env BENCH_SETTLE)
  -l, --launches N   launches timed per program, median reported (default 3,
                     env BENCH_LAUNCHES)
  -b, --binary PATH  Tocsinet binary (default build/tocsinet, env BENCH_BINARY)
      --build        run scripts/build.sh first (done anyway if build/tocsinet is missing)
  -h, --help         this text
EOF
}

while [ $# -gt 0 ]; do
    case "$1" in
        -s|--seconds) seconds="$2"; shift 2 ;;
        -w|--settle) settle="$2"; shift 2 ;;
        -l|--launches) launches="$2"; shift 2 ;;
        -b|--binary) binary="$2"; shift 2 ;;
        --build) build=1; shift ;;
        -h|--help) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
done
for n in "$seconds" "$settle" "$launches"; do
    [[ "$n" =~ ^[0-9]+$ ]] || { echo "not a whole number: $n" >&2; exit 2; }
done
[ "$seconds" -ge 1 ] && [ "$launches" -ge 1 ] || { echo "seconds and launches must be at least 1" >&2; exit 2; }

die() { echo "clock_idle: $*" >&2; exit 1; }

# ---------------------------------------------------------------- packages
need_pkgs=()
for pkg in xvfb x11-apps x11-utils x11-xserver-utils xdotool pulseaudio pulseaudio-utils procps; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
    [ "$status" = installed ] || need_pkgs+=("$pkg")
done
if [ ${#need_pkgs[@]} -gt 0 ]; then
    echo "Installing: ${need_pkgs[*]}" >&2
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need_pkgs[@]}" >/dev/null
    elif command -v sudo >/dev/null; then
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need_pkgs[@]}" >/dev/null
    else
        die "missing packages (${need_pkgs[*]}) and not root"
    fi
fi

if [ -z "$binary" ]; then
    binary="$root/build/tocsinet"
    [ -x "$binary" ] || build=1
fi
if [ "$build" -eq 1 ]; then
    "$root/scripts/build.sh" --target tocsinet >&2 || die "build failed"
fi
[ -x "$binary" ] || die "no Tocsinet binary at $binary"

# ---------------------------------------------------------------- cleanup
tmp="$(mktemp -d)"
chmod 700 "$tmp"
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
pids=()      # everything started, stopped by PID at exit
pulse_pid=""

stop_pid() {
    local pid="$1" i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${pids[i]}"
    done
    if [ -n "$pulse_pid" ]; then
        kill -TERM "$pulse_pid" 2>/dev/null || true
        for i in $(seq 50); do
            kill -0 "$pulse_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -KILL "$pulse_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

forget_pid() {
    local keep=() p
    for p in "${pids[@]}"; do [ "$p" = "$1" ] || keep+=("$p"); done
    pids=("${keep[@]}")
}

# ---------------------------------------------------------------- helpers
clk_tck="$(getconf CLK_TCK)"

# utime+stime in clock ticks; the command name may hold spaces or brackets.
cpu_ticks() {
    local stat rest f
    stat="$(cat "/proc/$1/stat")" || return 1
    rest="${stat##*) }"
    read -r -a f <<<"$rest"
    # after "pid (comm) " the fields start at state (3): utime is 14, stime 15
    echo $(( f[11] + f[12] ))
}

# "RSS_kB PSS_kB"
mem_kb() {
    awk '/^Rss:/ {r=$2} /^Pss:/ {p=$2} END {print r, p}' "/proc/$1/smaps_rollup"
}

now_us() { local t="$EPOCHREALTIME"; echo "${t/./}"; }

# Starts a private Xvfb; sets xvfb_pid and DISPLAY.
start_xvfb() {
    local fdfile="$tmp/displayfd.$RANDOM" i
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$fdfile" \
        >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    for i in $(seq 200); do
        [ -s "$fdfile" ] && grep -q $'\n' "$fdfile" && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; die "Xvfb did not start"; }
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$fdfile")"
    [ "$DISPLAY" != ":" ] || die "Xvfb gave no display number"
    xset s off || die "xset failed on $DISPLAY"
}

stop_xvfb() {
    stop_pid "$xvfb_pid"
    forget_pid "$xvfb_pid"
}

# Starts "$@" on $DISPLAY and waits for its first top-level window to be
# mapped. An xev on the root window reports MapNotify as it happens, so the
# time is taken without polling. Sets app_pid and launch_ms.
launch_and_time() {
    local log="$1"; shift
    local fifo="$tmp/xev.fifo" ready="" line t0 t1 xev_pid i
    rm -f "$fifo"; mkfifo "$fifo"
    stdbuf -oL xev -root -event substructure -event property >"$fifo" 2>/dev/null &
    xev_pid=$!
    pids+=("$xev_pid")
    exec 4<"$fifo"
    # handshake: xev is listening once it reports our own property change
    for i in $(seq 100); do
        xprop -root -f _BENCH_READY 32c -set _BENCH_READY "$i"
        if read -r -t 0.1 line <&4 && [[ "$line" == PropertyNotify* ]]; then
            ready=1; break
        fi
    done
    [ -n "$ready" ] || die "xev did not start"
    while read -r -t 0.05 line <&4; do :; done   # drain the handshake output

    t0="$(now_us)"
    "$@" >"$log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    t1=""
    while true; do
        if read -r -t 10 line <&4; then
            if [[ "$line" == MapNotify* ]]; then t1="$(now_us)"; break; fi
        else
            break
        fi
    done
    exec 4<&-
    stop_pid "$xev_pid"
    forget_pid "$xev_pid"
    rm -f "$fifo"
    if [ -z "$t1" ]; then
        echo "--- $log" >&2; tail -n 20 "$log" >&2
        die "no window was mapped within 10 s: $*"
    fi
    kill -0 "$app_pid" 2>/dev/null || die "program exited at start: $*"
    launch_ms=$(( (t1 - t0 + 500) / 1000 ))
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}'; }

# Waits (up to 10 s) for a viewable window of the given name with the given
# size; prints its id.
wait_window() {
    local name="$1" size="$2" id i
    for i in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
            if xwininfo -id "$id" 2>/dev/null | awk -v want="$size" \
                '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {exit !(w "x" h == want)}'; then
                echo "$id"; return 0
            fi
        done
        sleep 0.05
    done
    return 1
}

# Measures one program already running and settled; sets m_cpu and m_xcpu
# (ms per minute) and m_rss and m_pss (kB).
measure() {
    local pid="$1" xpid="$2" p0 x0 p1 x1 t0 t1 rss pss
    p0="$(cpu_ticks "$pid")"; x0="$(cpu_ticks "$xpid")"; t0="$(now_us)"
    sleep "$seconds"
    kill -0 "$pid" 2>/dev/null || die "program $pid exited during the window"
    p1="$(cpu_ticks "$pid")"; x1="$(cpu_ticks "$xpid")"; t1="$(now_us)"
    read -r rss pss < <(mem_kb "$pid")
    [ -n "$rss" ] && [ -n "$pss" ] || die "no smaps_rollup figures for $pid"
    read -r m_cpu m_xcpu < <(awk -v dp=$((p1 - p0)) -v dx=$((x1 - x0)) -v hz="$clk_tck" -v us=$((t1 - t0)) \
        'BEGIN {k = 1000 / hz * 60e6 / us; printf "%.0f %.0f\n", dp * k, dx * k}')
    m_rss="$rss"; m_pss="$pss"
}

# ---------------------------------------------------------------- PulseAudio
export HOME="$tmp/home"
export XDG_RUNTIME_DIR="$tmp/run"
export PULSE_COOKIE="$tmp/home/pulse-cookie"
unset PULSE_SERVER XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
# -n skips the default script, so only these two modules load.
pulseaudio -D -n --exit-idle-time=-1 --log-target=file:"$tmp/pulse.log" \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink rate=48000 channels=2" \
    || die "pulseaudio did not start"
for i in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { cat "$tmp/pulse.log" >&2; die "PulseAudio server did not answer"; }
pulse_pid="$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null || true)"
[ -n "$pulse_pid" ] || die "no PulseAudio pid file"

load_before="$(cut -d' ' -f1 /proc/loadavg)"

# ---------------------------------------------------------------- xclock
echo "xclock: $launches launch(es), ${settle} s settling, ${seconds} s window" >&2
start_xvfb
times=()
for ((n = 1; n <= launches; n++)); do
    launch_and_time "$tmp/xclock.log" xclock -digital -update 1
    times+=("$launch_ms")
    if [ "$n" -lt "$launches" ]; then stop_pid "$app_pid"; forget_pid "$app_pid"; fi
done
xclock_launch="$(median "${times[@]}")"
xclock_launches="${times[*]}"
sleep "$settle"
measure "$app_pid" "$xvfb_pid"
xclock_cpu=$m_cpu xclock_xcpu=$m_xcpu xclock_rss=$m_rss xclock_pss=$m_pss
stop_pid "$app_pid"; forget_pid "$app_pid"
stop_xvfb

# ---------------------------------------------------------------- Tocsinet
echo "tocsinet: $launches launch(es), ${settle} s settling, ${seconds} s window" >&2
start_xvfb
read -r scr_w scr_h < <(xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')
times=()
for ((n = 1; n <= launches; n++)); do
    launch_and_time "$tmp/tocsinet.log" "$binary"
    times+=("$launch_ms")
    welcome="$(wait_window "Tocsinet Welcome" 561x400)" \
        || { tail -n 20 "$tmp/tocsinet.log" >&2; die "no welcome window (a message box in the way?)"; }
    if [ "$n" -lt "$launches" ]; then stop_pid "$app_pid"; forget_pid "$app_pid"; fi
done
tocsinet_launch="$(median "${times[@]}")"
tocsinet_launches="${times[*]}"

# Click "Start Clock Only", at (292, 320) in the welcome window.
read -r wx wy < <(xwininfo -id "$welcome" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
[ -n "${wx:-}" ] || { wx=$(( (scr_w - 561) / 2 )); wy=$(( (scr_h - 400) / 2 )); }
sleep 0.5
xdotool mousemove --sync $((wx + 292)) $((wy + 320)) click 1
wait_window "Tocsinet" "${scr_w}x${scr_h}" >/dev/null \
    || { tail -n 20 "$tmp/tocsinet.log" >&2; die "the clock window did not appear after the click"; }
# Park the pointer in a corner, as an idle clock would have it.
xdotool mousemove 0 0
sleep "$settle"
measure "$app_pid" "$xvfb_pid"
toc_cpu=$m_cpu toc_xcpu=$m_xcpu toc_rss=$m_rss toc_pss=$m_pss
stop_pid "$app_pid"; forget_pid "$app_pid"
stop_xvfb

# ---------------------------------------------------------------- report
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
verdict() { if [ "$1" -eq 1 ]; then echo met; else echo MISSED; fi; }

xclock_total=$((xclock_cpu + xclock_xcpu))
toc_total=$((toc_cpu + toc_xcpu))
printf '\nIdle clock, %s s window after %s s settling; own Xvfb 1024x768x24 per program; %s\n' \
    "$seconds" "$settle" "$(date +%F)"
printf '(CPU figures are whole clock ticks: resolution %s ms/min)\n' \
    "$(awk -v hz="$clk_tck" -v s="$seconds" 'BEGIN {printf "%.0f", 1000 / hz * 60 / s}')"
printf '%-10s %14s %14s %8s %8s %16s\n' program "CPU ms/min" "X CPU ms/min" "RSS MB" "PSS MB" "first window ms"
printf '%-10s %14s %14s %8s %8s %16s\n' xclock "$xclock_cpu" "$xclock_xcpu" "$(mb "$xclock_rss")" "$(mb "$xclock_pss")" "$xclock_launch"
printf '%-10s %14s %14s %8s %8s %16s\n' tocsinet "$toc_cpu" "$toc_xcpu" "$(mb "$toc_rss")" "$(mb "$toc_pss")" "$tocsinet_launch"
printf '(first window: median of launches, xclock %s ms, tocsinet %s ms)\n' "$xclock_launches" "$tocsinet_launches"
load_after="$(cut -d' ' -f1 /proc/loadavg)"
printf '(load average %s at start, %s at end, on %s cores' "$load_before" "$load_after" "$(nproc)"
if awk -v a="$load_before" -v b="$load_after" -v n="$(nproc)" 'BEGIN {exit !(a > n * 0.75 || b > n * 0.75)}'; then
    printf ': a busy machine, launch times are inflated'
fi
printf ')\n'
printf '\nGoals for tocsinet:\n'
printf '  CPU program + X server <= xclock'"'"'s (%s ms/min): %s ms/min  %s\n' \
    "$xclock_total" "$toc_total" "$(verdict $((toc_total <= xclock_total)))"
printf '  PSS < 40 MB: %s MB  %s\n' "$(mb "$toc_pss")" "$(verdict $((toc_pss < 40 * 1024)))"
printf '  first window < 200 ms: %s ms  %s\n' "$tocsinet_launch" "$(verdict $((tocsinet_launch < 200)))"
exit 0
