# Sourced by the tests on GNOME Shell, after drive_program.sh: the session
# that desktop_fixture.sh started in $session (its `env` file), seen through
# the shell's own eyes (org.gnome.Shell.Eval with gnome_shell.js) and
# gnome-session's.

[[ -f "$session/env" ]] || fail "no GNOME session in $session (the gnome_session_start test starts it)"
source "$session/env"

# shell_eval CODE: the shell's answer (JSON); fails with the shell's error.
shell_eval() {
  local reply
  reply="$(busctl --user --json=short call org.gnome.Shell /org/gnome/Shell org.gnome.Shell Eval s "$1")" ||
    { echo "no answer from the shell to $1" >&2; return 1; }
  jq -e '.data[0]' <<<"$reply" >/dev/null || { echo "the shell failed $1: $(jq -r '.data[1]' <<<"$reply")" >&2; return 1; }
  jq -r '.data[1]' <<<"$reply"
}

shell_eval "$(cat "$(dirname "${BASH_SOURCE[0]}")/gnome_shell.js")" >/dev/null || fail "the shell does not evaluate"
session_log_start="$(wc -l <"$session/gnome-session.log")"
# The user has read the notices of the session's start.
shell_eval 'Main.messageTray.getSources().forEach(s => s.destroy())' >/dev/null

desktop_windows() { shell_eval 'tocsinetTest.windows()'; }

# The screen: its scale (mutter's first logical monitor's: a whole number,
# for mutter then lays its outputs out in device pixels, and its frames,
# clicks, screenshots and Xwayland's screen count in them), its resolution
# in device pixels and its size in the pixels windows are laid out in
# ("1024x768"), and the size of a full-screen window's frame.
screen_scale() {
  busctl --user --json=short call org.gnome.Mutter.DisplayConfig /org/gnome/Mutter/DisplayConfig \
    org.gnome.Mutter.DisplayConfig GetCurrentState | jq '.data[2][0][2] | floor'
}
screen_pixels() { xdotool getdisplaygeometry | tr ' ' x; }
screen_size() {
  local pixels scale
  pixels="$(screen_pixels)" scale="$(screen_scale)"
  echo "$((${pixels%x*} / scale))x$((${pixels#*x} / scale))"
}
screen_frame() { screen_pixels; }

desktop_click() { shell_eval "tocsinetTest.click($1, $2)" >/dev/null && wait_until 5 input_done; }
desktop_type() { shell_eval "tocsinetTest.type($(jq -Rn --arg t "$1" '$t'))" >/dev/null && wait_until 10 input_done; }
input_done() { [[ "$(shell_eval 'tocsinetTest.inputDone()')" == true ]]; }
desktop_screenshot() {
  busctl --user call org.gnome.Shell.Screenshot /org/gnome/Shell/Screenshot org.gnome.Shell.Screenshot \
    Screenshot bbs false false "$(realpath -m "$1")" >/dev/null
}

# on_window SELECTOR JS: JS run with `w` the shell's window.
on_window() {
  shell_eval "(w => $2)(global.get_window_actors().map(a => a.meta_window)
    .find(w => w.get_description() === '$(window_field "$1" .xid)'))" >/dev/null
}

# activate SELECTOR: brings the window forward as the shell's own overview
# and window switcher do; minimize SELECTOR: as Super+H does.
activate() { on_window "$1" 'Main.activateWindow(w)'; }
minimize() { on_window "$1" 'w.minimize()'; }

notifications() { shell_eval 'tocsinetTest.notifications()'; }

# press_on_banner TITLE LABEL: clicks the action LABEL on the banner once it
# shows the notification TITLE.
press_on_banner() {
  local call
  call="tocsinetTest.pressBannerAction($(jq -Rn --arg t "$1" '$t'), $(jq -Rn --arg t "$2" '$t'))"
  wait_until 15 eval '[[ "$(shell_eval "$call")" == true ]]' ||
    { flaw "no banner shows \"$1\" with \"$2\": $(notifications)"; return 1; }
  wait_until 5 input_done
}

# click_banner TITLE: clicks the banner once it shows the notification TITLE.
click_banner() {
  local call
  call="tocsinetTest.clickBanner($(jq -Rn --arg t "$1" '$t'))"
  wait_until 15 eval '[[ "$(shell_eval "$call")" == true ]]' ||
    { flaw "no banner shows \"$1\": $(notifications)"; return 1; }
  wait_until 5 input_done
}

# gnome-session's own word on what is inhibited (4: suspend, 8: idle).
session_inhibited() {
  [[ "$(busctl --user call org.gnome.SessionManager /org/gnome/SessionManager org.gnome.SessionManager \
    IsInhibited u "$1")" == "b true" ]]
}
session_not_inhibited() { ! session_inhibited "$1"; }
screen_kept_on() { session_inhibited 8; }

# The application id and flags of every inhibitor gnome-session holds, one
# "APP_ID FLAGS" a line.
session_inhibitors() {
  local path
  for path in $(busctl --user --json=short call org.gnome.SessionManager /org/gnome/SessionManager \
      org.gnome.SessionManager GetInhibitors | jq -r '.data[0][]'); do
    echo "$(busctl --user --json=short call org.gnome.SessionManager "$path" org.gnome.SessionManager.Inhibitor \
      GetAppId | jq -r '.data[0]') $(busctl --user --json=short call org.gnome.SessionManager "$path" \
      org.gnome.SessionManager.Inhibitor GetFlags | jq -r '.data[0]')"
  done
}

# inhibitor_of APP_ID: gnome-session holds an inhibitor for that application.
inhibitor_of() { grep -qE "^${1//./\\.} [0-9]+\$" <<<"$(session_inhibitors)"; }

# expect_ring_announced: the shell shows the program's "WAKE UP!" notification
# with its actions on its banner, and no notice of its own that a window
# "is ready".
expect_ring_announced() {
  local all wake
  wait_until 5 eval '[[ -n "$(notifications | jq ".[] | select(.title == \"WAKE UP!\")")" ]]'
  all="$(notifications)"
  wake="$(jq -c '[.[] | select(.title == "WAKE UP!")] | last // empty | {actions, shown, urgency}' <<<"$all")"
  [[ "$wake" == '{"actions":["Snooze","STOP / RESET ALARM"],"shown":true,"urgency":3}' ]] ||
    flaw "the ring is not shown as WAKE UP! with Snooze and STOP / RESET ALARM on the banner: $wake; all: $all"
  jq -e '[.[] | select((.title + " " + (.body // "")) | test("is ready"))] | length == 0' <<<"$all" >/dev/null ||
    flaw "the shell announced the ring with its own notice: $all"
}

# expect_no_transient_warnings: mutter found no invalid WM_TRANSIENT_FOR on
# the program's windows (the X ids of one client share their high bits).
expect_no_transient_warnings() {
  local base line id warnings=""
  base=$(($(window_field "$clock" .xid) >> 21))
  while read -r line; do
    id="$(sed -n 's/.*Invalid WM_TRANSIENT_FOR window .* specified for \(0x[0-9a-f]*\).*/\1/p' <<<"$line")"
    [[ -n "$id" ]] && ((id >> 21 == base)) && warnings+=$'\n'"$line"
  done < <(tail -n +"$((session_log_start + 1))" "$session/gnome-session.log")
  [[ -z "$warnings" ]] || flaw "mutter rejects the WM_TRANSIENT_FOR of the program's windows:$warnings"
}

# desktop_focus_click SELECTOR: the user clicks the middle of the window.
desktop_focus_click() {
  local x y
  read -r x y < <(window_field "$1" '.frame | "\(.x + .width / 2) \(.y + .height / 2)"')
  desktop_click "$x" "$y"
}
