# Sourced by the tests on KWin, after drive_program.sh: the session that
# desktop_fixture.sh started in $session (its `env` file), seen through
# KWin's own eyes (its scripting, kwin_windows.js) and KDE's power
# management (powerdevil's policy agent, which holds what KWin's
# org.freedesktop.ScreenSaver is asked to). Input goes through Xwayland's
# XTEST (xdotool): KWin's virtual backend has no input devices a test could
# drive, so a click that should move the focus is done as KWin's own
# activation.

[[ -f "$session/env" ]] || fail "no KWin session in $session (the kwin_session_start test starts it)"
source "$session/env"
kwin_script="$(dirname "${BASH_SOURCE[0]}")/kwin_windows.js"

kwin_scripting() { busctl --user call org.kde.KWin /Scripting org.kde.kwin.Scripting "$@" >/dev/null; }

# kwin_run JS: runs a KWin script once.
kwin_run() {
  local name="tocsinet$RANDOM$RANDOM"
  printf '%s\n' "$1" >"$work/$name.js"
  kwin_scripting loadScript ss "$work/$name.js" "$name" && kwin_scripting start
  kwin_scripting unloadScript s "$name"
}

# The windows as KWin sees them, each with its client area from the X server.
desktop_windows() {
  local marker="tocsinet$RANDOM$RANDOM" line
  kwin_run "$(sed "s/MARKER/$marker/" "$kwin_script")" || return 1
  for _ in $(seq 20); do
    line="$(grep -a "$marker" "$session/kwin.log" | tail -1)" && [[ -n "$line" ]] && break
    sleep 0.1
  done
  local id X Y WIDTH HEIGHT clients="{}"
  for id in $(jq -r '.[].xid // empty' <<<"${line#*$marker }"); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    clients="$(jq -c --arg id "$id" --argjson x "$X" --argjson y "$Y" --argjson w "$WIDTH" --argjson h "$HEIGHT" \
      '.[$id] = {x: $x, y: $y, width: $w, height: $h}' <<<"$clients")"
  done
  jq -c --argjson clients "$clients" 'map(.client = (if .xid then $clients[.xid] else null end)) | sort_by(.stackingIndex)' \
    <<<"${line#*$marker }"
}

# The screen: its scale (KWin's output's), its size in the pixels windows
# are laid out in, which KWin's frames and Xwayland's screen count in
# ("1024x768"), its resolution in device pixels, and the size of a
# full-screen window's frame.
screen_scale() {
  busctl --user call org.kde.KWin /KWin org.kde.KWin supportInformation | sed 's/\\n/\n/g' |
    sed -n 's/^Scale: //p' | head -1
}
screen_size() { xdotool getdisplaygeometry | tr ' ' x; }
screen_pixels() {
  local size scale
  size="$(screen_size)" scale="$(screen_scale)"
  awk -v s="$scale" -v w="${size%x*}" -v h="${size#*x}" 'BEGIN { printf "%dx%d\n", w * s + 0.5, h * s + 0.5 }'
}
screen_frame() { screen_size; }

desktop_click() { xdotool mousemove --sync "$1" "$2" click 1; }
desktop_type() {
  if [[ "$1" == $'\n' ]]; then xdotool key Return; else xdotool type --delay 50 "$1"; fi
}
desktop_screenshot() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/kwin_screenshot.py" "$1"; }

# on_window SELECTOR JS: a KWin script with `w` the window.
on_window() {
  kwin_run "(function (w) { $2; })(workspace.clientList().filter(function (w) {
    return '0x' + w.windowId.toString(16) === '$(window_field "$1" .xid)'; })[0]);"
}

# activate SELECTOR: the window activated as KWin activates a clicked one (so
# also what a user's click on it does here); minimize SELECTOR: as the task
# bar does.
activate() { on_window "$1" 'workspace.activeClient = w'; }
minimize() { on_window "$1" 'w.minimized = true'; }
desktop_focus_click() { activate "$1"; }

# The screen kept on, as KDE's power management holds it (ChangeScreenSettings,
# after its own delay of 5 seconds), and by whom.
screen_held() {
  [[ "$(busctl --user call org.kde.Solid.PowerManagement.PolicyAgent /org/kde/Solid/PowerManagement/PolicyAgent \
    org.kde.Solid.PowerManagement.PolicyAgent HasInhibition u 4)" == "b true" ]]
}
screen_kept_on() { screen_held; }
screen_held_by() {
  busctl --user --json=short call org.kde.Solid.PowerManagement.PolicyAgent /org/kde/Solid/PowerManagement/PolicyAgent \
    org.kde.Solid.PowerManagement.PolicyAgent ListInhibitions | jq -r '.data[0][] | .[0]'
}
