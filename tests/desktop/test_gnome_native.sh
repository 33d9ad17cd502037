#!/usr/bin/env bash
# The program as a native Wayland client of the real GNOME Shell, with DISPLAY set
# (its Xwayland, which holds none of its windows) and unset: it ticks and
# its alarm rings on time, its panel in place (native_wayland.sh); asked for
# no platform in a Wayland session it runs natively, and on X11 where its
# compositor cannot be reached.
#
# Usage: test_gnome_native.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/gnome.sh"
source "$here/native_wayland.sh"

run_natively with
run_natively without
run_natively with unasked
falls_back_to_x11
finish "natively on GNOME Shell, with DISPLAY set and unset, and unasked in a Wayland session: the clock ticks to the alarm, which rings on time; without the compositor it starts on X11"
