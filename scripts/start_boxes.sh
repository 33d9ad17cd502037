# Sourced: answer_start_boxes [CALLBACK], after a start button of the welcome
# window, waits until the alarm panel ("Alarm Clock") shows and answers with
# OK (Return) each message box that comes before it: the screen saver (where
# the program cannot hold the screen on itself) and a laptop that cannot be
# woken from sleep. The boxes are titled like the clock window ("Tocsinet"),
# which covers the screen; a box does not. CALLBACK, if given, runs once
# before the first box is answered (a screenshot of it). Needs DISPLAY and
# xdotool.

# a_box_shows: a window titled "Tocsinet" narrower than the screen is shown.
a_box_shows() {
  local id screen_width width
  read -r screen_width _ < <(xdotool getdisplaygeometry)
  for id in $(xdotool search --onlyvisible --name '^Tocsinet$' 2>/dev/null || true); do
    width="$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')"
    ((width < screen_width - 40)) && return 0
  done
  return 1
}

answer_start_boxes() {
  local callback="${1:-}"
  for _ in $(seq 100); do
    if a_box_shows; then
      sleep 0.5
      [[ -n "$callback" ]] && { "$callback"; callback=""; }
      xdotool key Return
    elif xdotool search --onlyvisible --name '^Alarm Clock$' >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.2
  done
  echo "no alarm panel after the start button" >&2
  return 1
}
