#!/usr/bin/env bash
# The program natively on the real KWin on a high-density screen, 1024x768
# scaled by 2 (2048x1536 device pixels; KWin lays its outputs out in the
# pixels windows are laid out in): started as a user starts it in that
# Wayland session (no platform asked), it takes the 1024x768 layout, shows
# the resolution 2048 x 1536, lies full-screen with its panel in place, and
# its alarm rings on time.
#
# Usage: test_kwin_scaled_native.sh PROGRAM SESSION_DIR
set -uo pipefail
program="$(realpath "$1")" session="$2" out="$PWD"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_program.sh"
source "$here/kwin.sh"
source "$here/native_wayland.sh"

[[ "$(screen_scale)" == 2 ]] || fail "KWin's screen is not scaled by 2: $(screen_scale)"
run_natively with unasked
finish "natively on KWin at scale 2: laid out on 1024x768, resolution 2048x1536, the alarm rings on time"
