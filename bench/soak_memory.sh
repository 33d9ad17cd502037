#!/usr/bin/env bash
# Memory over a day of ringing: the soak test (24 virtual hours per layout of
# an alarm nobody answers, automatic snooze, three snooze minutes) built as
# the program is built (scripts/build.sh, build/), with the process's PSS
# printed at the first snooze and after every virtual hour. The test itself
# holds the program to the same census of objects, timers and voices at the
# end as at the first snooze; this prints what that means in memory.
#   bench/soak_memory.sh [LAYOUT]   (default 1024; takes about 15 s a layout)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
layout="${1:-1024}"
[[ "$layout" =~ ^(640|800|1024|1280|1400|1600)$ ]] || { echo "not a layout: $layout" >&2; exit 2; }
"$root/scripts/build.sh" --target tests_flows >/dev/null
QT_QPA_PLATFORM=offscreen "$root/build/tests/flows/tests_flows" test_soak "dayOfRinging:$layout" 2>&1 \
  | sed -n 's/^QINFO *: *TestSoak::dayOfRinging([0-9]*) //p' \
  | awk '/PSS/ {print; pss[++n] = $(NF-1)} !/PSS/ {print}
         END {if (n > 1) printf "PSS: %.1f MB at the first snooze, %.1f MB after hour 1, %.1f MB at the end\n", pss[1], pss[2], pss[n]}'
