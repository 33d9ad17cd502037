# Sourced by the tests of the program as a native Wayland client of the
# desktop's compositor (QT_QPA_PLATFORM=wayland), after drive_program.sh and
# the desktop's own file (gnome.sh, kwin.sh). No X input reaches a Wayland
# window, so the program is driven as a screen reader drives it, through
# AT-SPI alone (tests/blackbox/screen_reader_user.py), on the accessibility
# bus of the session's own bus.

launcher=/usr/libexec/at-spi-bus-launcher
[[ -x "$launcher" ]] || missing "no at-spi2-core"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing "no python3-pyatspi"
[[ -S "$XDG_RUNTIME_DIR/wayland-0" ]] || fail "the desktop has no Wayland socket in $XDG_RUNTIME_DIR"
xwayland_display="$DISPLAY" xwayland_authority="${XAUTHORITY:-}"

# The accessibility bus, as a desktop session starts it (GNOME's bus starts
# it on demand; KWin's bus has no service folders).
launcher_pid=""
if ! busctl --user status org.a11y.Bus >/dev/null 2>&1; then
  setsid "$launcher" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
  launcher_pid=$!
  wait_until 10 busctl --user status org.a11y.Bus || fail "the accessibility bus did not start"
fi
trap '[[ -n "$launcher_pid" ]] && kill -- "-$launcher_pid" 2>/dev/null; cleanup_program' EXIT

# on_xwayland TITLE: the session's Xwayland has a window of that title.
on_xwayland() {
  DISPLAY="$xwayland_display" XAUTHORITY="$xwayland_authority" xdotool search --name "^$1\$" >/dev/null 2>&1
}

# check_resolution WIDTHxHEIGHT: the welcome window shows the screen's
# resolution in device pixels.
check_resolution() {
  [[ "$1" == "$(screen_pixels)" ]] || flaw "the welcome window shows a resolution of $1 on a $(screen_pixels) screen"
  echo "the welcome window shows the resolution $1"
}

# check_panel_place "X Y WIDTH HEIGHT": after the cover's Start, the alarm
# panel, which the screen reader finds at that place in its window, lies
# where it is drawn over the clock (the places control_places gives for this
# screen, in the pixels windows are laid out in),
# inside the clock, which is the program's one window on the compositor and
# full-screen; where the desktop can tell, the clock is drawn in as many
# pixels as it covers on the screen (not enlarged by the compositor) and the
# screenshot (in device pixels) shows the panel's Set Alarm green there. The
# desktop keeps the screen on.
check_panel_place() {
  local pixels size scale frame_size places expected told frame buffer x y
  pixels="$(screen_pixels)" size="$(screen_size)" scale="$(screen_scale)" frame_size="$(screen_frame)"
  places="$("$(dirname "$program")/tests/tools/control_places" "$size" 2>/dev/null)"
  expected="$(awk '$1 == "window" && $2 ~ /^AlarmForm/ {print $3, $4, $5, $6}' <<<"$places")"
  told="$1"
  [[ -n "$expected" && "$told" == "$expected" ]] ||
    flaw "the panel lies at $told in the clock window, drawn at ${expected:-?} on a ${size} screen"
  window_shows '.title == "Alarm Clock"' && flaw "the panel is a window of its own, placed by the compositor"
  frame="$(desktop_window "$clock" | jq -c '{fullscreen, frame}')"
  [[ "$frame" == "{\"fullscreen\":true,\"frame\":{\"x\":0,\"y\":0,\"width\":${frame_size%x*},\"height\":${frame_size#*x}}}" ]] ||
    flaw "the clock is not full-screen natively: $frame on a screen of $frame_size"
  buffer="$(window_field "$clock" '.buffer // empty | "\(.width)x\(.height)"')"
  [[ -z "$buffer" || "$buffer" == "$pixels" ]] ||
    flaw "the clock is drawn in $buffer pixels for the $pixels it covers: not at the screen's scale of $scale"
  read -r x y < <(awk -v p="$expected" -v s="$scale" '$2 == "Command2" && $1 ~ /^AlarmForm/ {
      split(p, r, " "); print int((r[1] + $3 + 5) * s), int((r[2] + $4 + 5) * s) }' <<<"$places")
  seen_at() { convert "$work/native.png" -alpha off -format "%[pixel:p{$x,$y}]" info:; }
  if desktop_screenshot "$work/native.png"; then
    if wait_until 10 eval '[[ "$(desktop_screenshot "$work/native.png" && seen_at)" == "srgb(0,128,0)" ]]'; then
      echo "the panel seen in place natively: Set Alarm green at $x,$y"
    else
      flaw "Set Alarm's green face is not seen at $x,$y: $(seen_at)"
    fi
  fi
  echo "the panel lies at $told in the full-screen clock"
  wait_until 10 screen_kept_on || flaw "the desktop does not keep the screen on for the shown clock natively"
  echo "the screen is kept on natively"
}

# check_question_over_clock: the default-sounds question (titled as the
# clock, which KWin tells apart as "Tocsinet <2>") is the clock window's
# transient for the compositor, above it.
check_question_over_clock() {
  local question='(.title | startswith("Tocsinet")) and (.fullscreen | not)'
  [[ "$(window_field "$question" .transientForTitle)" == Tocsinet ]] ||
    flaw "the question is not the clock's dialog: $(desktop_windows)"
  over "$question" '.title == "Tocsinet" and .fullscreen' || flaw "the question is not above the clock: $(desktop_windows)"
  echo "the question stands over the clock natively"
}

# run_natively with|without [unasked]: the program natively on the
# compositor, with DISPLAY naming the session's Xwayland (as every Wayland
# session sets it) or unset; asked for Qt's Wayland platform
# (QT_QPA_PLATFORM=wayland), or, `unasked`, taking its own choice in a
# Wayland session (native). Its windows are the
# compositor's own, none on Xwayland; armed for 7:00 am through AT-SPI with
# its wall clock at 6:58, its clock must tick to 7:00 AM and the alarm be
# heard on the null sink in its second; STOP / RESET ALARM silences it and
# EXIT ends the program with status 0.
native_checkpoint() {
  case "$1" in
    welcome-shown) check_resolution "$2" ;;
    panel-shown) check_panel_place "$2" ;;
    question-shown) check_question_over_clock ;;
  esac
}

run_natively() {
  local display=() platform=(QT_QPA_PLATFORM=wayland) status=0 how="DISPLAY unset"
  [[ "$1" == with ]] && display=(DISPLAY="$xwayland_display" XAUTHORITY="$xwayland_authority") how="DISPLAY set"
  [[ "${2:-}" == unasked ]] && platform=() how+=", no platform asked"
  echo "--- natively, $how"
  set_clock 06:58:00
  mkdir -p "$work/home"
  (cd "$work" && exec env -u DISPLAY -u XAUTHORITY -u QT_QPA_PLATFORM "${display[@]}" "${platform[@]}" WAYLAND_DISPLAY=wayland-0 \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LD_PRELOAD="$faketime_lib" \
    FAKETIME_TIMESTAMP_FILE="$work/faketime" FAKETIME_CACHE_DURATION=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program") >>"$work/program.log" 2>&1 &
  program_pid=$!
  wait_until 30 window_shows "$welcome" || fail "no welcome window on the compositor"
  on_xwayland "Tocsinet Welcome" && flaw "the welcome window is an Xwayland window, not a native one"
  rm -f "$work/checkpoint"
  TOCSINET_CHECKPOINT="$work/checkpoint" timeout 240 /usr/bin/python3 "$here/../blackbox/screen_reader_user.py" \
    alarm "$work/faketime" &
  follow_checkpoints $! native_checkpoint
  [[ "$checked" == " welcome-shown panel-shown question-shown" ]] || flaw "the compositor was not asked at each step: ${checked:-none}"
  ((reader_status == 0)) || flaw "natively, $how: the clock and the alarm did not go as a user expects (above)"
  wait_until 20 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end after EXIT"
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  ((status == 0)) || flaw "the program ended with status $status"
}

# falls_back_to_x11: in a Wayland session whose compositor cannot be reached
# (WAYLAND_DISPLAY names no socket), the program asked for no platform starts
# on the session's X server instead.
falls_back_to_x11() {
  echo "--- a Wayland session whose compositor is not there, no platform asked"
  mkdir -p "$work/home"
  (cd "$work" && exec env -u QT_QPA_PLATFORM DISPLAY="$xwayland_display" XAUTHORITY="$xwayland_authority" \
    WAYLAND_DISPLAY=no-such-compositor HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0" "$program") \
    >>"$work/program.log" 2>&1 &
  program_pid=$!
  wait_until 30 on_xwayland "Tocsinet Welcome" || flaw "the program did not start on X11 without its compositor"
  kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null
  program_pid=""
  echo "started on X11"
}
