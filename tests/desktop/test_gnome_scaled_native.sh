#!/usr/bin/env bash
# The program natively on the real GNOME Shell on a high-density screen,
# 2048x1536 scaled by 2 as GNOME scales a laptop's screen by default (its
# outputs laid out in device pixels): started as a user starts it in that
# Wayland session (no platform asked), it takes the 1024x768 screen its
# windows are given, shows the resolution 2048 x 1536, draws the clock at
# the screen's scale with its panel in place, and its alarm rings on time.
#
# Usage: test_gnome_scaled_native.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/gnome.sh"
source "$here/native_wayland.sh"

[[ "$(screen_scale)" == 2 ]] || fail "GNOME's screen is not scaled by 2: $(screen_scale)"
run_natively with unasked
finish "natively on GNOME Shell at scale 2: laid out on 1024x768, drawn in 2048x1536, the alarm rings on time"
