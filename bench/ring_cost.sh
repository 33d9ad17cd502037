#!/usr/bin/env bash
# What a ring costs: a few alarms, each left ringing (digits flashing) and
# then snoozed for a while, with the CPU and wakeups of the program (per
# thread), its X server and the sound server read over each, and the first
# sound's latency. Same setup as ring_latency.sh.
#   bench/ring_cost.sh [--runs N] [--cost SECONDS]   (default 3 runs of 60 s)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec "$here/ring_latency.sh" --runs 3 --cost 60 "$@"
