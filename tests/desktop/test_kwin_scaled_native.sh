#!/usr/bin/env bash
# The program natively on the real KWin on a screen scaled by a fraction,
# 1024x768 at 1.5 (1536x1152 device pixels; KWin lays its outputs out in
# the pixels windows are laid out in): started as a user starts it in that
# Wayland session (no platform asked), it takes the 1024x768 layout, shows
# the resolution 1536 x 1152, lies full-screen with its panel in place (seen
# in KWin's screenshot), and its alarm rings on time.
#
# Usage: test_kwin_scaled_native.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/kwin.sh"
source "$here/native_wayland.sh"

[[ "$(screen_scale)" == 1.5 ]] || fail "KWin's screen is not scaled by 1.5: $(screen_scale)"
run_natively with unasked
finish "natively on KWin at scale 1.5: laid out on 1024x768, resolution 1536x1152, the alarm rings on time"
