# Sourced: a real GNOME Shell session, headless, on buses of its own.
#
#   start_gnome_session DIR [WIDTHxHEIGHT]
#     starts, in the new folder DIR: a private system bus, a private session
#     bus (with the standard service folders, so the desktop's own services
#     start on demand: dconf, the portals, the notification daemon) and
#     `gnome-session --builtin` with a session of our own whose one required
#     component is `gnome-shell --wayland --headless --virtual-monitor`
#     (1024x768 unless told) on Mesa's software renderer, with Xwayland. The
#     shell runs in unsafe mode (a one-line extension turns it on), so that
#     org.gnome.Shell.Eval answers. Waits until the shell and Xwayland answer
#     and writes DIR/env: the `export` lines a client of that session needs
#     (DISPLAY, XAUTHORITY, the buses, XDG_CURRENT_DESKTOP...). Returns
#     non-zero with the logs on standard error if the session did not come up.
#   stop_gnome_session DIR
#     ends every process the session started (each was started in a process
#     session of its own, listed in DIR/sessions) and removes DIR.
#
# Everything the desktop writes (dconf, caches, the runtime folder) stays in
# DIR; the caller's environment is left alone.

gnome_session_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# gnome_session_detach DIR LOG COMMAND...: COMMAND in a process session of
# its own (so that whatever it starts can be found again), its output in
# DIR/LOG, no standard input; records the session id.
gnome_session_detach() {
  local dir="$1" log="$2"; shift 2
  setsid sh -c 'echo "$$" >>"$0"; exec "$@"' "$dir/sessions" "$@" </dev/null >>"$dir/$log" 2>&1 &
}

# gnome_session_wait SECONDS COMMAND...: polls COMMAND until it succeeds.
gnome_session_wait() {
  local tries=$(($1 * 5)); shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

gnome_session_write_config() {
  local dir="$1" size="$2"
  mkdir -p "$dir"/{runtime,home,config/gnome-session/sessions,cache,state,share/applications} \
    "$dir/share/gnome-shell/extensions/unsafe-mode@tocsinet.test"
  chmod 700 "$dir/runtime"
  cat >"$dir/system-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$dir/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
EOF
  cat >"$dir/config/gnome-session/sessions/tocsinet-test.session" <<EOF
[GNOME Session]
Name=Headless GNOME Shell for the tests
RequiredComponents=tocsinet-test-shell;
EOF
  cat >"$dir/share/applications/tocsinet-test-shell.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=GNOME Shell, headless
Exec=gnome-shell --wayland --headless --virtual-monitor $size
X-GNOME-Autostart-Phase=DisplayServer
X-GNOME-Provides=panel;windowmanager;
X-GNOME-Autostart-Notify=true
X-GNOME-AutoRestart=false
EOF
  # GNOME Shell 43 answers org.gnome.Shell.Eval only in unsafe mode.
  cat >"$dir/share/gnome-shell/extensions/unsafe-mode@tocsinet.test/metadata.json" <<EOF
{"uuid": "unsafe-mode@tocsinet.test", "name": "Unsafe mode for tests", "description": "Lets org.gnome.Shell.Eval answer", "shell-version": ["43"]}
EOF
  cat >"$dir/share/gnome-shell/extensions/unsafe-mode@tocsinet.test/extension.js" <<EOF
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
EOF
}

# The environment of everything in the session and of its clients.
gnome_session_environment() {
  local dir="$1"
  cat <<EOF
export HOME='$dir/home'
export XDG_RUNTIME_DIR='$dir/runtime'
export XDG_CONFIG_HOME='$dir/config'
export XDG_CACHE_HOME='$dir/cache'
export XDG_STATE_HOME='$dir/state'
export XDG_DATA_HOME='$dir/share'
export XDG_DATA_DIRS='/usr/local/share:/usr/share'
export XDG_CONFIG_DIRS='/etc/xdg'
export XDG_CURRENT_DESKTOP=GNOME
export XDG_SESSION_DESKTOP=tocsinet-test
export DESKTOP_SESSION=tocsinet-test
export DBUS_SESSION_BUS_ADDRESS='unix:path=$dir/bus'
export DBUS_SYSTEM_BUS_ADDRESS='unix:path=$dir/system_bus_socket'
export LIBGL_ALWAYS_SOFTWARE=1
export GSETTINGS_BACKEND=dconf
export NO_AT_BRIDGE=1
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER XDG_SESSION_TYPE
EOF
}

# The Xwayland of the session's shell: its display and authority file, from
# its own command line ("Xwayland :N ... -auth FILE ...").
gnome_session_xwayland() {
  local dir="$1" sid pid
  while read -r sid; do
    for pid in $(ps -o pid= -s "$sid" 2>/dev/null); do
      [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == Xwayland ]] || continue
      tr '\0' '\n' <"/proc/$pid/cmdline" | awk '
        /^:[0-9]+$/ { display = $0 }
        previous == "-auth" { auth = $0 }
        { previous = $0 }
        END { if (display != "" && auth != "") { print "export DISPLAY=" display; print "export XAUTHORITY=" auth } else exit 1 }'
      return
    done
  done <"$dir/sessions"
  return 1
}

gnome_session_eval() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$1"
}

start_gnome_session() {
  local dir="$1" size="${2:-1024x768}"
  for tool in gnome-shell gnome-session gjs Xwayland dbus-daemon gdbus gsettings xset; do
    command -v "$tool" >/dev/null || { echo "no $tool (scripts/setup.sh installs it)" >&2; return 1; }
  done
  mkdir -p "$dir" || return 1
  : >"$dir/sessions"
  gnome_session_write_config "$dir" "$size"
  gnome_session_environment "$dir" >"$dir/session-env"
  (
    source "$dir/session-env"
    gnome_session_detach "$dir" system-bus.log dbus-daemon --nofork --config-file="$dir/system-bus.conf"
    gnome_session_detach "$dir" session-bus.log dbus-daemon --nofork --session --address="$DBUS_SESSION_BUS_ADDRESS"
    gnome_session_wait 10 test -S "$dir/bus" && gnome_session_wait 10 test -S "$dir/system_bus_socket" \
      || { echo "the private buses did not start" >&2; exit 1; }
    gsettings set org.gnome.shell enabled-extensions "['unsafe-mode@tocsinet.test']" &&
      gsettings set org.gnome.shell welcome-dialog-last-shown-version "'999'" &&
      gsettings set org.gnome.desktop.session idle-delay 0 || exit 1
    gnome_session_detach "$dir" gnome-session.log \
      gnome-session --builtin --disable-acceleration-check --session=tocsinet-test
  ) || { stop_gnome_session "$dir"; return 1; }
  local xwayland
  if ! (source "$dir/session-env" && gnome_session_wait 60 eval '[[ "$(gnome_session_eval 1)" == "(true, '"'1'"')" ]]') ||
     ! xwayland="$(gnome_session_wait 30 gnome_session_xwayland "$dir" && gnome_session_xwayland "$dir")"; then
    echo "GNOME Shell did not come up; its log:" >&2
    tail -n 40 "$dir/gnome-session.log" >&2
    stop_gnome_session "$dir"
    return 1
  fi
  { grep -v '^unset' "$dir/session-env"; echo "$xwayland"; } >"$dir/env"
  (source "$dir/env" && gnome_session_wait 30 xset q) ||
    { echo "Xwayland does not answer" >&2; stop_gnome_session "$dir"; return 1; }
}

stop_gnome_session() {
  local dir="$1" sid pids signal
  [[ -f "$dir/sessions" ]] || return 0
  for signal in TERM KILL; do
    pids="$(while read -r sid; do ps -o pid= -s "$sid"; done <"$dir/sessions" 2>/dev/null)"
    [[ -n "${pids// /}" ]] || break
    kill "-$signal" $pids 2>/dev/null
    for _ in $(seq 50); do
      pids="$(while read -r sid; do ps -o pid= -s "$sid"; done <"$dir/sessions" 2>/dev/null)"
      [[ -n "${pids// /}" ]] || break
      sleep 0.1
    done
  done
  rm -rf "$dir"
}
