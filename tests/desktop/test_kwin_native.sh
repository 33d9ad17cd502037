#!/usr/bin/env bash
# The program as a native Wayland client of the real KWin, with DISPLAY set
# (KWin's Xwayland, which holds none of its windows) and unset: it ticks and
# its alarm rings on time, its panel in place (native_wayland.sh); asked for
# no platform in a Wayland session it runs natively, and on X11 where its
# compositor cannot be reached.
#
# Usage: test_kwin_native.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/kwin.sh"
source "$here/native_wayland.sh"

run_natively with
run_natively without
run_natively with unasked
falls_back_to_x11
finish "natively on KWin, with DISPLAY set and unset, and unasked in a Wayland session: the clock ticks to the alarm, which rings on time; without the compositor it starts on X11"
