# Sourced by the tests on sway, after drive_program.sh: the session that
# desktop_fixture.sh started in $session (its `env` file), seen through
# sway's own eyes (its IPC's tree) and mako's (makoctl). The session runs as
# its own user when root started it (TOCSINET_DESKTOP_USER): the program,
# the screen reader ($reader) and whatever asks mako run as that user, in a
# $work of theirs, from copies there where the user may not reach the build
# tree; sway's IPC and the sound server answer the caller too.

[[ -f "$session/env" ]] || fail "no sway session in $session (the sway_session_start test starts it)"
source "$session/env"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/desktop_session.sh"
[[ -n "${TOCSINET_DESKTOP_USER:-}" ]] && chown "$TOCSINET_DESKTOP_USER:" "$work"
# The program (with its sounds), the screen reader and the sanitizers'
# suppressions where the session's user reaches them.
mkdir -p "$work/bin"
program="$(reachable_copy "$program" "$work/bin" sounds)" &&
  reader="$(reachable_copy "$(dirname "${BASH_SOURCE[0]}")/../blackbox/screen_reader_user.py" "$work/bin")" &&
  reachable_sanitizer_options "$work/bin" || fail "the session's user cannot be given the program"

# The program's windows as sway manages them: the views of its tree, each
# with the fields drive_program.sh names where sway has them (its title,
# its app_id as wmClass, its full-screen state and frame), and what sway
# says of it: visible, urgent, and inhibitIdle (an idle inhibitor of the
# program's holds the outputs awake for it).
desktop_windows() {
  sway_ipc -t get_tree | jq -c '[recurse(.nodes[]?, .floating_nodes[]?) | select(.pid != null) | {
      title: .name, wmClass: .app_id, fullscreen: (.fullscreen_mode == 1), focus: .focused, urgent, visible,
      inhibitIdle: .inhibit_idle, frame: .rect}]'
}

screen_size() { sway_ipc -t get_outputs | jq -r '.[0].rect | "\(.width)x\(.height)"'; }
screen_pixels() { sway_ipc -t get_outputs | jq -r '.[0].current_mode | "\(.width)x\(.height)"'; }
# desktop_screenshot FILE: the output as grim takes it (wlroots' screencopy),
# as the session's user, into a file of the caller's.
desktop_screenshot() { as_session_user grim - >"$1"; }

# notification: mako's one notification, as JSON {id, app, summary, body,
# actions: [keys]}, or nothing.
notification() {
  as_session_user makoctl list | jq -c '.data[0][0] // empty | {id: .id.data, app: ."app-name".data,
      summary: .summary.data, body: .body.data, actions: (.actions.data | keys)}'
}
