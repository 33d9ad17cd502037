#!/usr/bin/env bash
# Idle cost of Tocsinet's clock next to `xclock -digital -update 1`, side by
# side in one run.
#
# For every screen size and with and without a compositing manager (Debian's
# xcompmgr), each program runs alone on its own Xvfb, one after the other, so
# that the X server's (and the compositor's) work is charged to the program
# that caused it:
#   - xclock;
#   - Tocsinet in clock-only mode ("Start Clock Only");
#   - Tocsinet armed: "Start Alarm Clock", the cover's "Start", a default
#     sound, "5:15 am", "Set Alarm", then the clock window raised in front of
#     the panel (as a click on it does under a window manager).
# For each it reports, over the window after a settling time:
#   - CPU ms per minute of the program, of its X server and of the compositor
#     (all threads, from /proc/PID/task/*/schedstat),
#   - wakeups per second of every thread of the program (voluntary context
#     switches from /proc/PID/task/*/status) and their sum,
#   - PSS of the program (/proc/PID/smaps_rollup) at the end,
# and, once, the launch to first mapped window in ms (median over launches).
# With --instructions the programs and their X servers run under valgrind's
# callgrind instead, and instructions per second are reported: slower, but
# independent of what else runs on the machine.
#
# A missed goal is reported, not an error: the exit status is non-zero only
# when something failed to run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

seconds="${BENCH_SECONDS:-60}"
settle="${BENCH_SETTLE:-5}"
launches="${BENCH_LAUNCHES:-5}"
binary="${BENCH_BINARY:-}"
sizes="${BENCH_SIZES:-1024x768 1920x1080}"
modes="${BENCH_MODES:-clock armed}"
compositors="${BENCH_COMPOSITORS:-none xcompmgr}"
instructions=0
build=0

usage() {
    cat <<EOF
Usage: ./bench/clock_idle.sh [options]
  -s, --seconds N      measuring window in seconds (default 60, env BENCH_SECONDS)
  -w, --settle N       settling time before the window (default 5, env BENCH_SETTLE)
  -l, --launches N     launches timed for the first window, median reported
                       (default 5, env BENCH_LAUNCHES; 0 skips)
  -b, --binary PATH    Tocsinet binary (default build/tocsinet, env BENCH_BINARY)
      --sizes "WxH .." screen sizes (default "1024x768 1920x1080", env BENCH_SIZES)
      --modes ".."     Tocsinet modes: clock, armed (default both, env BENCH_MODES)
      --compositors ".." none, xcompmgr (default both, env BENCH_COMPOSITORS)
      --instructions   run the programs and X servers under callgrind and report
                       instructions per second instead of CPU time
      --build          run scripts/build.sh first (done anyway if build/tocsinet is missing)
  -h, --help           this text
EOF
}

while [ $# -gt 0 ]; do
    case "$1" in
        -s|--seconds) seconds="$2"; shift 2 ;;
        -w|--settle) settle="$2"; shift 2 ;;
        -l|--launches) launches="$2"; shift 2 ;;
        -b|--binary) binary="$2"; shift 2 ;;
        --sizes) sizes="$2"; shift 2 ;;
        --modes) modes="$2"; shift 2 ;;
        --compositors) compositors="$2"; shift 2 ;;
        --instructions) instructions=1; shift ;;
        --build) build=1; shift ;;
        -h|--help) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
done
for n in "$seconds" "$settle" "$launches"; do
    [[ "$n" =~ ^[0-9]+$ ]] || { echo "not a whole number: $n" >&2; exit 2; }
done
[ "$seconds" -ge 1 ] || { echo "seconds must be at least 1" >&2; exit 2; }
for s in $sizes; do [[ "$s" =~ ^[0-9]+x[0-9]+$ ]] || { echo "not a size: $s" >&2; exit 2; }; done
for m in $modes; do [[ "$m" =~ ^(clock|armed)$ ]] || { echo "not a mode: $m" >&2; exit 2; }; done
for c in $compositors; do [[ "$c" =~ ^(none|xcompmgr)$ ]] || { echo "not a compositor: $c" >&2; exit 2; }; done

die() { echo "clock_idle: $*" >&2; exit 1; }

# ---------------------------------------------------------------- packages
need_pkgs=()
for pkg in xvfb x11-apps x11-utils x11-xserver-utils xdotool xcompmgr pulseaudio pulseaudio-utils procps valgrind; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
    [ "$status" = installed ] || need_pkgs+=("$pkg")
done
if [ ${#need_pkgs[@]} -gt 0 ]; then
    echo "Installing: ${need_pkgs[*]}" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need_pkgs[@]}" >/dev/null \
        || die "could not install ${need_pkgs[*]}"
fi

if [ -z "$binary" ]; then
    binary="$root/build/tocsinet"
    [ -x "$binary" ] || build=1
fi
if [ "$build" -eq 1 ]; then
    "$root/scripts/build.sh" --target tocsinet >&2 || die "build failed"
fi
[ -x "$binary" ] || die "no Tocsinet binary at $binary"
if [[ " $modes " == *" armed "* ]]; then
    "$root/scripts/build.sh" --target control_places >/dev/null || die "could not build control_places"
fi
places_tool="$root/build/tests/tools/control_places"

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
    for i in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

forget_pid() {
    local keep=() p
    for p in "${pids[@]}"; do [ "$p" = "$1" ] || keep+=("$p"); done
    pids=("${keep[@]}")
}

stop_and_forget() { stop_pid "$1"; forget_pid "$1"; }

cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${pids[i]}"
    done
    [ -n "$pulse_pid" ] && stop_pid "$pulse_pid"
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# ---------------------------------------------------------------- helpers
source "$here/cpu_meter.sh"

pss_kb() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup"; }

now_us() { local t="$EPOCHREALTIME"; echo "${t/./}"; }

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}'; }

# Runs "$@" under callgrind in place of the calling (background) shell, so
# that its process id is the one that shell got.
callgrind_run() {
    exec valgrind --tool=callgrind --callgrind-out-file="$tmp/callgrind.%p" \
        --dump-instr=no "$@"
}

# Starts a private Xvfb of the given size; sets xvfb_pid and DISPLAY.
start_xvfb() {
    local size="$1" fdfile="$tmp/displayfd.$RANDOM" i
    : >"$fdfile"
    local xvfb=(Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp)
    if [ "$instructions" -eq 1 ]; then
        callgrind_run "${xvfb[@]}" 3>"$fdfile" >"$tmp/xvfb.log" 2>&1 &
    else
        "${xvfb[@]}" 3>"$fdfile" >"$tmp/xvfb.log" 2>&1 &
    fi
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    for i in $(seq 600); do
        [ -s "$fdfile" ] && grep -q $'\n' "$fdfile" && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; die "Xvfb did not start"; }
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$fdfile")"
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
    [ "$DISPLAY" != ":" ] || die "Xvfb gave no display number"
    xset s off || die "xset failed on $DISPLAY"
}

# Starts the compositing manager if asked; sets comp_pid (or empty).
start_compositor() {
    comp_pid=""
    [ "$1" = xcompmgr ] || return 0
    xcompmgr >"$tmp/xcompmgr.log" 2>&1 &
    comp_pid=$!
    pids+=("$comp_pid")
    sleep 0.5
    kill -0 "$comp_pid" 2>/dev/null || { cat "$tmp/xcompmgr.log" >&2; die "xcompmgr did not start"; }
}

stop_display() {
    [ -n "${comp_pid:-}" ] && stop_and_forget "$comp_pid"
    comp_pid=""
    stop_and_forget "$xvfb_pid"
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
        if read -r -t 60 line <&4; then
            if [[ "$line" == MapNotify* ]]; then t1="$(now_us)"; break; fi
        else
            break
        fi
    done
    exec 4<&-
    stop_and_forget "$xev_pid"
    rm -f "$fifo"
    if [ -z "$t1" ]; then
        echo "--- $log" >&2; tail -n 20 "$log" >&2
        die "no window was mapped within 60 s: $*"
    fi
    kill -0 "$app_pid" 2>/dev/null || die "program exited at start: $*"
    launch_ms=$(( (t1 - t0 + 500) / 1000 ))
}

# Starts "$@" on $DISPLAY (under callgrind with --instructions); sets app_pid.
launch() {
    local log="$1"; shift
    if [ "$instructions" -eq 1 ]; then
        callgrind_run "$@" >"$log" 2>&1 &
    else
        "$@" >"$log" 2>&1 &
    fi
    app_pid=$!
    pids+=("$app_pid")
}

# Waits (up to 60 s) for a viewable window of the given name, of the given
# size if one is given; prints its id.
wait_window() {
    local name="$1" size="${2:-}" id i
    for i in $(seq 1200); do
        for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
            if [ -z "$size" ] || xwininfo -id "$id" 2>/dev/null | awk -v want="$size" \
                '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {exit !(w "x" h == want)}'; then
                echo "$id"; return 0
            fi
        done
        sleep 0.05
    done
    return 1
}

# Instructions counted by callgrind for a process since the last zeroing.
callgrind_dump() {
    local pid="$1" file
    rm -f "$tmp/callgrind.$pid"*
    callgrind_control -d "$pid" >/dev/null 2>&1 || die "callgrind_control could not dump $pid"
    for _ in $(seq 200); do
        file="$(ls "$tmp/callgrind.$pid"* 2>/dev/null | head -n1 || true)"
        [ -n "$file" ] && grep -q '^totals:' "$file" && break
        sleep 0.1
    done
    [ -n "$file" ] || die "no callgrind dump for $pid"
    awk '/^totals:/ {print $2}' "$file"
}

# Measures the running program; sets m_app, m_x, m_comp (ms/min, or
# instructions per second with --instructions), m_pss (kB), m_wake (total
# wakeups/s) and m_threads ("name:rate ...").
measure() {
    local pid="$1" xpid="$2" cpid="${3:-}" p0 x0 c0=0 p1 x1 c1=0 t0 t1
    thread_switches "$pid" >"$tmp/sw0"
    if [ "$instructions" -eq 1 ]; then
        callgrind_control -z "$pid" >/dev/null; callgrind_control -z "$xpid" >/dev/null
    fi
    p0="$(cpu_ns "$pid")"; x0="$(cpu_ns "$xpid")"; [ -n "$cpid" ] && c0="$(cpu_ns "$cpid")"
    t0="$(now_us)"
    sleep "$seconds"
    kill -0 "$pid" 2>/dev/null || die "program $pid exited during the window"
    p1="$(cpu_ns "$pid")"; x1="$(cpu_ns "$xpid")"; [ -n "$cpid" ] && c1="$(cpu_ns "$cpid")"
    t1="$(now_us)"
    thread_switches "$pid" >"$tmp/sw1"
    m_pss="$(pss_kb "$pid")"
    [ "$instructions" -eq 1 ] && m_pss=0   # valgrind's own memory would hide the program's
    if [ "$instructions" -eq 1 ]; then
        local ia ix
        ia="$(callgrind_dump "$pid")"; ix="$(callgrind_dump "$xpid")"
        read -r m_app m_x < <(awk -v a="$ia" -v x="$ix" -v us=$((t1 - t0)) \
            'BEGIN {printf "%.0f %.0f\n", a * 1e6 / us, x * 1e6 / us}')
        m_comp="-"
    else
        read -r m_app m_x m_comp < <(awk -v dp=$((p1 - p0)) -v dx=$((x1 - x0)) -v dc=$((c1 - c0)) -v us=$((t1 - t0)) \
            'BEGIN {k = 60 / us; printf "%.1f %.1f %.1f\n", dp * k, dx * k, dc * k}')
        [ -n "$cpid" ] || m_comp="-"
    fi
    read -r m_wake m_threads < <(awk -v us=$((t1 - t0)) '
        NR == FNR {before[$1] = $3; next}
        {
            d = $3 - (($1 in before) ? before[$1] : 0)
            rate[$2] += d * 1e6 / us; total += d * 1e6 / us
            if (!($2 in seen)) {seen[$2] = 1; order[++n] = $2}
        }
        END {
            printf "%.2f ", total
            for (i = 1; i <= n; i++) if (rate[order[i]] >= 0.005) printf "%s:%.2f ", order[i], rate[order[i]]
            printf "\n"
        }' "$tmp/sw0" "$tmp/sw1")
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
rows=()   # "size|compositor|program|app|x|comp|wake|pss|threads"

# ---------------------------------------------------------------- launches
first_size="${sizes%% *}"
if [ "$launches" -gt 0 ]; then
    echo "first window: $launches launch(es) each on $first_size" >&2
    start_xvfb "$first_size"
    times=()
    for ((n = 1; n <= launches; n++)); do
        launch_and_time "$tmp/xclock.log" xclock -digital -update 1
        times+=("$launch_ms")
        stop_and_forget "$app_pid"
    done
    xclock_launch="$(median "${times[@]}")"; xclock_launches="${times[*]}"
    times=()
    for ((n = 1; n <= launches; n++)); do
        launch_and_time "$tmp/tocsinet.log" "$binary"
        times+=("$launch_ms")
        wait_window "Tocsinet Welcome" >/dev/null \
            || { tail -n 20 "$tmp/tocsinet.log" >&2; die "no welcome window (a message box in the way?)"; }
        stop_and_forget "$app_pid"
    done
    toc_launch="$(median "${times[@]}")"; toc_launches="${times[*]}"
    stop_display
fi

# ---------------------------------------------------------------- runs
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# Where each control of the program's windows lies on a screen of that size
# (its window's place plus its own, from the real windows composed for it by
# control_places): sets the array `at`, "Window/Control" -> "x y" of its
# centre, and clock_form and panel_form, the names of the layout's windows.
declare -A at
read_places() {
    local size="$1" window name x y w h ox oy
    local -A origin=()
    at=()
    while read -r window name x y w h; do
        if [ "$window" = window ]; then
            origin[$name]="$x $y"
        elif [ -n "${origin[$window]:-}" ]; then
            read -r ox oy <<<"${origin[$window]}"
            at["$window/$name"]="$((ox + x + w / 2)) $((oy + y + h / 2))"
        fi
    done < <("$places_tool" "$size" 2>/dev/null | grep -v '^layout')
    clock_form="$(printf '%s\n' "${!at[@]}" | sed -n 's|^\(frmLEDClock[0-9]*\)/.*|\1|p' | head -n1)"
    panel_form="${clock_form/frmLEDClock/AlarmForm}"
    [ -n "$clock_form" ] && [ -n "${at[$panel_form/Command2]:-}" ] || die "control_places gave no places for $size"
}

# Brings Tocsinet of the running display into the mode; prints nothing.
enter_mode() {
    local mode="$1" size="$2" clock
    wait_window "Tocsinet Welcome" >/dev/null \
        || { tail -n 20 "$tmp/tocsinet.log" >&2; die "no welcome window (a message box in the way?)"; }
    sleep 0.5
    read_places "$size"
    if [ "$mode" = clock ]; then
        click_at ${at[Form1024/Command33]}
        wait_window "Tocsinet" "$size" >/dev/null \
            || { tail -n 20 "$tmp/tocsinet.log" >&2; die "the clock window did not appear"; }
    else
        click_at ${at[Form1024/Command1]}
        clock="$(wait_window "Tocsinet" "$size")" \
            || { tail -n 20 "$tmp/tocsinet.log" >&2; die "the clock window did not appear"; }
        sleep 1
        click_at ${at[$clock_form/Alarmcoverstarttext]}; sleep 1
        click_at ${at[$panel_form/cmdChange]}; sleep 1.5
        xdotool key Return; sleep 1.5             # "Yes": the default sounds
        click_at ${at[$panel_form/OptionAlarm]}; sleep 1
        click_at ${at[$panel_form/Text2]}; sleep 0.5
        xdotool type --delay 50 "5:15 am"; sleep 0.3
        click_at ${at[$panel_form/Command2]}; sleep 2
        xdotool windowraise "$clock"
    fi
    # Park the pointer in a corner, as an idle clock would have it.
    xdotool mousemove 0 0
}

for size in $sizes; do
    for comp in $compositors; do
        echo "$size, compositor $comp: xclock" >&2
        start_xvfb "$size"; start_compositor "$comp"
        launch "$tmp/xclock.log" xclock -digital -update 1
        sleep "$settle"; [ "$instructions" -eq 1 ] && sleep 10
        measure "$app_pid" "$xvfb_pid" "$comp_pid"
        rows+=("$size|$comp|xclock|$m_app|$m_x|$m_comp|$m_wake|$m_pss|$m_threads")
        stop_and_forget "$app_pid"; stop_display
        for mode in $modes; do
            echo "$size, compositor $comp: tocsinet $mode" >&2
            start_xvfb "$size"; start_compositor "$comp"
            launch "$tmp/tocsinet.log" "$binary"
            enter_mode "$mode" "$size"
            sleep "$settle"; [ "$instructions" -eq 1 ] && sleep 10
            measure "$app_pid" "$xvfb_pid" "$comp_pid"
            rows+=("$size|$comp|tocsinet $mode|$m_app|$m_x|$m_comp|$m_wake|$m_pss|$m_threads")
            stop_and_forget "$app_pid"; stop_display
        done
    done
done

# ---------------------------------------------------------------- report
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
verdict() { if [ "$1" -eq 1 ]; then echo met; else echo MISSED; fi; }

unit="ms/min"
[ "$instructions" -eq 1 ] && unit="instr/s"
printf '\nIdle clock, %s s window after %s s settling; own Xvfb per program; %s\n' "$seconds" "$settle" "$(date +%F)"
[ "$instructions" -eq 1 ] && printf '(under callgrind: instructions per second of the program and of its X server; no PSS, and wakeups only roughly)\n'
printf '| screen | compositor | program | app %s | X %s | app+X | compositor %s | wakeups/s | PSS MB | wakeups/s per thread |\n' "$unit" "$unit" "$unit"
printf '|---|---|---|---|---|---|---|---|---|---|\n'
declare -A xclock_total
for row in "${rows[@]}"; do
    IFS='|' read -r size comp prog app x compcpu wake pss threads <<<"$row"
    total="$(awk -v a="$app" -v x="$x" 'BEGIN {print a + x}')"
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$size" "$comp" "$prog" "$app" "$x" "$total" \
        "$compcpu" "$wake" "$(mb "$pss")" "$threads"
    if [ "$prog" = xclock ]; then
        xclock_total["$size|$comp"]=$total
    fi
done
printf '\nGoals for tocsinet (app + X server <= xclock'"'"'s in the same setting; wakeups <= 1.1/s; PSS < 40 MB):\n'
for row in "${rows[@]}"; do
    IFS='|' read -r size comp prog app x compcpu wake pss threads <<<"$row"
    [ "$prog" = xclock ] && continue
    total="$(awk -v a="$app" -v x="$x" 'BEGIN {print a + x}')"; ref="${xclock_total["$size|$comp"]}"
    ok_cpu="$(awk -v t="$total" -v r="$ref" 'BEGIN {print (t <= r) ? 1 : 0}')"
    ok_wake="$(awk -v w="$wake" 'BEGIN {print (w <= 1.1) ? 1 : 0}')"
    ok_pss=$((pss < 40 * 1024))
    [ "$instructions" -eq 1 ] && ok_wake=1
    printf '  %s %s %s: %s <= %s %s; %s wakeups/s %s; PSS %s MB %s\n' "$size" "$comp" "$prog" "$total" "$ref" \
        "$(verdict "$ok_cpu")" "$wake" "$(verdict "$ok_wake")" "$(mb "$pss")" "$(verdict $ok_pss)"
done
if [ "$launches" -gt 0 ]; then
    printf '  first window < 200 ms: %s ms %s (median; tocsinet %s; xclock %s, median %s)\n' "$toc_launch" \
        "$(verdict $((toc_launch < 200)))" "$toc_launches" "$xclock_launches" "$xclock_launch"
fi
load_after="$(cut -d' ' -f1 /proc/loadavg)"
printf '(load average %s at start, %s at end, on %s cores' "$load_before" "$load_after" "$(nproc)"
if awk -v a="$load_before" -v b="$load_after" -v n="$(nproc)" 'BEGIN {exit !(a > n * 0.75 || b > n * 0.75)}'; then
    printf ': a busy machine, CPU and launch times are inflated'
fi
printf ')\n'
exit 0
