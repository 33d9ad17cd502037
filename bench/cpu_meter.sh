# Sourced by the benchmark scripts: what a process costs, from the
# scheduler's own counts.

# CPU time of all threads of a process in nanoseconds (far finer than the
# clock ticks of /proc/PID/stat).
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {printf "%.0f\n", t}'
}

# One line per thread: "tid name voluntary_switches cpu_ns".
thread_switches() {
    local t
    for t in /proc/"$1"/task/*; do
        [ -r "$t/status" ] || continue
        printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm")" \
            "$(awk '/^voluntary_ctxt_switches:/ {print $2}' "$t/status")" "$(cut -d' ' -f1 "$t/schedstat")"
    done
}
