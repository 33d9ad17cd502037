# Sourced: real desktops, headless, each on buses of its own (a private
# system bus too: gnome-session does not start without one, and a test must
# not reach the machine's), on Mesa's software renderer, with Xwayland.
#
#   start_gnome_session DIR [WIDTHxHEIGHT]
#     `gnome-session --builtin` with a session of our own whose one required
#     component is `gnome-shell --wayland --headless --virtual-monitor`; the
#     session bus has the standard service folders, so the desktop's own
#     services start on demand (dconf, the portals and their GTK and GNOME
#     back ends). The shell runs in unsafe mode (a one-line extension turns
#     it on), so that org.gnome.Shell.Eval answers.
#   start_gnome_scaled_session DIR
#     the same on a 2048x1536 screen scaled by 2, as GNOME scales a
#     high-density laptop screen by default: by a whole number, its outputs
#     laid out in device pixels (org.gnome.Mutter.DisplayConfig, for this
#     session only).
#   start_kwin_session DIR [WIDTHxHEIGHT [SCALE]]
#     `kwin_wayland --virtual --xwayland` (a copy of the binary without the
#     cap_sys_resource that Debian gives it: a container refuses to run a
#     program with a file capability it cannot grant; its screenshots open
#     to any client of the session), which serves
#     org.freedesktop.ScreenSaver itself (its screen locker, with automatic
#     locking off), and KDE's power management (powerdevil), which holds what
#     the screen saver is asked to; nothing else on a session bus without
#     service folders.
#   start_kwin_scaled_session DIR
#     the same with a 1024x768 screen (KWin's size is the one windows are laid
#     out in) scaled by 1.5: 1536x1152 device pixels.
#   start_sway_session DIR [WIDTHxHEIGHT]
#     sway on wlroots' headless back end (software rendering, no input
#     devices, no Xwayland) with mako, its notification daemon, and the
#     accessibility bus, on a session bus with the standard service
#     folders; no system bus, which none of them needs. sway refuses to
#     run as root: started by root, the whole session runs as the
#     unprivileged user tocsinet-desktop (made if missing), named in the env
#     file as TOCSINET_DESKTOP_USER, in a folder of its own under /tmp (the
#     user may enter no folder above DIR); the caller's sound server (the one
#     `pactl` reaches) opens a socket of the session's to it, without
#     authentication (PULSE_SERVER in the env file; closed at the stop).
#   stop_desktop_session DIR
#     ends every process the session started (each was started in a process
#     session of its own, listed in DIR/sessions) and removes DIR (and a sway
#     session's folder under /tmp).
#
# The size is 1024x768 unless told. A start makes the new folder DIR, where
# everything the desktop writes stays (configuration, caches, the runtime
# folder), waits until the desktop and its Xwayland answer and writes
# DIR/env: the `export` lines a client of the session needs (DISPLAY,
# XAUTHORITY, the buses, XDG_CURRENT_DESKTOP...). It returns non-zero with
# the logs on standard error if the desktop did not come up. The caller's
# environment is left alone.

# desktop_detach DIR LOG COMMAND...: COMMAND in a process session of its own
# (so that whatever it starts can be found again), its output in DIR/LOG, no
# standard input; records the session id.
desktop_detach() {
  local dir="$1" log="$2"; shift 2
  setsid sh -c 'echo "$$" >>"$0"; exec "$@"' "$dir/sessions" "$@" </dev/null >>"$dir/$log" 2>&1 &
}

# desktop_wait SECONDS COMMAND...: polls COMMAND until it succeeds.
desktop_wait() {
  local tries=$(($1 * 5)); shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

desktop_session_pids() {
  local sid
  while read -r sid; do ps -o pid= -s "$sid"; done <"$1/sessions" 2>/dev/null
}

# The environment of everything in the session and of its clients.
desktop_environment() {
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
export DBUS_SESSION_BUS_ADDRESS='unix:path=$dir/bus'
export DBUS_SYSTEM_BUS_ADDRESS='unix:path=$dir/system_bus_socket'
export LIBGL_ALWAYS_SOFTWARE=1
export NO_AT_BRIDGE=1
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER XDG_SESSION_TYPE
EOF
}

# desktop_start_buses DIR SESSION_BUS_OPTION: the folders, the private
# system bus and the session bus (`--session`, or a --config-file).
desktop_start_buses() {
  local dir="$1" session_bus="$2"
  mkdir -p "$dir"/{runtime,home,config,cache,state,share} || return 1
  chmod 700 "$dir/runtime"
  : >"$dir/sessions"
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
  desktop_detach "$dir" system-bus.log dbus-daemon --nofork --config-file="$dir/system-bus.conf"
  desktop_detach "$dir" session-bus.log dbus-daemon --nofork "$session_bus" --address="unix:path=$dir/bus"
  desktop_wait 10 test -S "$dir/bus" && desktop_wait 10 test -S "$dir/system_bus_socket" ||
    { echo "the private buses did not start" >&2; return 1; }
}

# The Xwayland of the session: its display, and its authority file where it
# has one, from its own command line ("Xwayland :N ... [-auth FILE] ...").
desktop_xwayland() {
  local pid
  for pid in $(desktop_session_pids "$1"); do
    [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == Xwayland ]] || continue
    tr '\0' '\n' <"/proc/$pid/cmdline" | awk '
      /^:[0-9]+$/ { print "export DISPLAY=" $0; found = 1 }
      previous == "-auth" { print "export XAUTHORITY=" $0 }
      { previous = $0 }
      END { exit !found }'
    return
  done
  return 1
}

# desktop_finish_start DIR LOG: waits for Xwayland and writes DIR/env.
desktop_finish_start() {
  local dir="$1" log="$2" xwayland
  if ! desktop_wait 30 desktop_xwayland "$dir" || ! xwayland="$(desktop_xwayland "$dir")" ||
     ! { grep -v '^unset' "$dir/session-env"; echo "$xwayland"; } >"$dir/env" ||
     ! (source "$dir/env" && desktop_wait 30 xset q); then
    echo "the desktop's Xwayland does not answer; its log:" >&2
    tail -n 40 "$dir/$log" >&2
    return 1
  fi
}

gnome_session_eval() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$1"
}

gnome_session_write_config() {
  local dir="$1" size="$2" extension="$1/share/gnome-shell/extensions/unsafe-mode@tocsinet.test"
  mkdir -p "$dir/config/gnome-session/sessions" "$dir/share/applications" "$extension"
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
  cat >"$extension/metadata.json" <<EOF
{"uuid": "unsafe-mode@tocsinet.test", "name": "Unsafe mode for tests", "description": "Lets org.gnome.Shell.Eval answer", "shell-version": ["43"]}
EOF
  cat >"$extension/extension.js" <<EOF
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
EOF
  { desktop_environment "$dir"; echo "export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=tocsinet-test"; } \
    >"$dir/session-env"
}

start_gnome_session() {
  local dir="$1" size="${2:-1024x768}"
  for tool in gnome-shell gnome-session gjs Xwayland dbus-daemon gdbus gsettings xset; do
    command -v "$tool" >/dev/null || { echo "no $tool (scripts/setup.sh installs it)" >&2; return 1; }
  done
  mkdir -p "$dir" && gnome_session_write_config "$dir" "$size" || return 1
  # mutter starts Xwayland only where the X sockets' folder is root's and
  # open to all (1777); a folder another program made with other rights
  # would keep the shell from coming up.
  if (($(id -u) == 0)) && [[ -d /tmp/.X11-unix ]]; then
    chown root:root /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
  fi
  if ! (
    source "$dir/session-env"
    desktop_start_buses "$dir" --session || exit 1
    # The extension on; no idle time (the tests are idle for minutes).
    gsettings set org.gnome.shell enabled-extensions "['unsafe-mode@tocsinet.test']" &&
      gsettings set org.gnome.desktop.session idle-delay 0 || exit 1
    desktop_detach "$dir" gnome-session.log \
      gnome-session --builtin --disable-acceleration-check --session=tocsinet-test
    desktop_wait 60 eval '[[ "$(gnome_session_eval 1)" == "(true, '"'1'"')" ]]' ||
      { echo "GNOME Shell did not come up; its log:" >&2; tail -n 40 "$dir/gnome-session.log" >&2; exit 1; }
  ) || ! desktop_finish_start "$dir" gnome-session.log; then
    stop_desktop_session "$dir"
    return 1
  fi
}

mutter_display_config() {
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
    --method "org.gnome.Mutter.DisplayConfig.$1" "${@:2}"
}

start_gnome_scaled_session() {
  local dir="$1"
  start_gnome_session "$dir" 2048x1536 || return 1
  if ! (
    source "$dir/env"
    serial="$(mutter_display_config GetCurrentState | sed -n 's/^(uint32 \([0-9]*\),.*/\1/p')"
    mutter_display_config ApplyMonitorsConfig "$serial" 1 \
      "[(0, 0, 2.0, 0, true, [('Meta-0', '2048x1536@60.000', @a{sv} {})])]" '@a{sv} {}' >/dev/null &&
      desktop_wait 10 eval 'mutter_display_config GetCurrentState | grep -q "\[(0, 0, 2.0,"'
  ); then
    echo "GNOME Shell did not scale its screen by 2" >&2
    stop_desktop_session "$dir"
    return 1
  fi
}

kwin_powerdevil() { ls /usr/lib/*/libexec/org_kde_powerdevil /usr/libexec/org_kde_powerdevil 2>/dev/null | head -1; }

start_kwin_session() {
  local dir="$1" size="${2:-1024x768}" scale="${3:-1}" powerdevil
  powerdevil="$(kwin_powerdevil)"
  for tool in kwin_wayland Xwayland dbus-daemon busctl xset "$powerdevil"; do
    command -v "$tool" >/dev/null || { echo "no ${tool:-powerdevil} (scripts/setup.sh installs it)" >&2; return 1; }
  done
  mkdir -p "$dir/config" || return 1
  cp "$(command -v kwin_wayland)" "$dir/kwin_wayland"   # without its file capability
  printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$dir/config/kscreenlockerrc"
  cat >"$dir/session-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$dir/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  { desktop_environment "$dir"; echo "export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5"; } \
    >"$dir/session-env"
  if ! (
    source "$dir/session-env"
    desktop_start_buses "$dir" --config-file="$dir/session-bus.conf" || exit 1
    desktop_detach "$dir" kwin.log env KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
      "$dir/kwin_wayland" --virtual --xwayland --width "${size%x*}" --height "${size#*x}" --scale "$scale"
    desktop_wait 60 busctl --user status org.freedesktop.ScreenSaver ||
      { echo "KWin did not come up; its log:" >&2; tail -n 40 "$dir/kwin.log" >&2; exit 1; }
  ) || ! desktop_finish_start "$dir" kwin.log; then
    stop_desktop_session "$dir"
    return 1
  fi
  (
    source "$dir/env"
    desktop_detach "$dir" powerdevil.log env QT_QPA_PLATFORM=xcb "$powerdevil"
    desktop_wait 30 busctl --user status org.kde.Solid.PowerManagement.PolicyAgent
  ) || { echo "powerdevil did not come up; its log:" >&2; tail -n 20 "$dir/powerdevil.log" >&2; stop_desktop_session "$dir"; return 1; }
}

start_kwin_scaled_session() { start_kwin_session "$1" 1024x768 1.5; }

# The user a sway session runs as when root starts it.
sway_user=tocsinet-desktop

# as_session_user COMMAND...: COMMAND as the sway session's user, with the
# caller's environment ($as_sway_user: the words that do it, for
# desktop_detach).
as_sway_user=()
(($(id -u) == 0)) && as_sway_user=(setpriv --reuid="$sway_user" --regid="$sway_user" --init-groups)
as_session_user() { "${as_sway_user[@]}" "$@"; }

sway_ipc() { swaymsg -s "$SWAYSOCK" "$@"; }

start_sway_session() {
  local dir="$1" size="${2:-1024x768}" home module
  for tool in sway swaymsg mako makoctl dbus-daemon busctl setpriv pactl; do
    command -v "$tool" >/dev/null || { echo "no $tool (scripts/setup.sh installs it)" >&2; return 1; }
  done
  if (($(id -u) == 0)) && ! id "$sway_user" >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$sway_user" ||
      { echo "the user $sway_user could not be made" >&2; return 1; }
  fi
  # What the session's user reads and writes lies in a folder of its own
  # under /tmp, whatever folders above DIR it may not enter; DIR keeps the
  # logs and the records.
  mkdir -p "$dir" && : >"$dir/sessions" && home="$(mktemp -d /tmp/tocsinet-sway.XXXXXX)" || return 1
  echo "$home" >"$dir/session-home"
  mkdir -p "$home"/{runtime,home,config/sway,config/mako,cache,state,share} && chmod 700 "$home/runtime" || return 1
  printf 'output HEADLESS-1 resolution %s\nxwayland disable\n' "$size" >"$home/config/sway/config"
  # Notifications stay until answered, as an alarm's must.
  printf 'default-timeout=0\n' >"$home/config/mako/config"
  { desktop_environment "$home"
    echo "export XDG_CURRENT_DESKTOP=sway XDG_SESSION_DESKTOP=sway XDG_SESSION_TYPE=wayland"
    echo "export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1"
    (($(id -u) == 0)) && echo "export TOCSINET_DESKTOP_USER=$sway_user"
  } >"$dir/session-env"
  (($(id -u) == 0)) && chown -R "$sway_user:" "$home"
  if module="$(pactl load-module module-native-protocol-unix auth-anonymous=1 socket="$home/pulse")"; then
    echo "$module" >"$dir/pulse-module"
    echo "export PULSE_SERVER='unix:$home/pulse'" >>"$dir/session-env"
  fi
  if ! (
    source "$dir/session-env"
    desktop_detach "$dir" session-bus.log "${as_sway_user[@]}" \
      dbus-daemon --nofork --session --address="unix:path=$home/bus"
    desktop_wait 10 test -S "$home/bus" || { echo "the session bus did not start" >&2; exit 1; }
    desktop_detach "$dir" sway.log "${as_sway_user[@]}" sway
    desktop_wait 30 eval 'ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock && ls "$XDG_RUNTIME_DIR"/wayland-?' ||
      { echo "sway did not come up; its log:" >&2; tail -n 40 "$dir/sway.log" >&2; exit 1; }
    { grep -v '^unset' "$dir/session-env"
      echo "export SWAYSOCK='$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)'"
      echo "export WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-? | head -1)"
    } >"$dir/env"
    source "$dir/env"
    desktop_wait 30 sway_ipc -t get_outputs || { echo "sway does not answer" >&2; exit 1; }
    desktop_detach "$dir" mako.log "${as_sway_user[@]}" mako
    desktop_wait 30 as_session_user busctl --user status org.freedesktop.Notifications ||
      { echo "mako did not come up; its log:" >&2; tail -n 20 "$dir/mako.log" >&2; exit 1; }
    # The accessibility bus, up before any program asks for it, as a
    # desktop session starts it.
    desktop_detach "$dir" at-spi.log "${as_sway_user[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1
    desktop_wait 30 as_session_user busctl --user status org.a11y.Bus ||
      { echo "the accessibility bus did not start; its log:" >&2; tail -n 20 "$dir/at-spi.log" >&2; exit 1; }
  ); then
    stop_desktop_session "$dir"
    return 1
  fi
}

# reachable_copy FILE FOLDER [BESIDE...]: FILE where the sway session's user
# can read and run it: FILE itself, or else a copy in FOLDER (the user's),
# with the files BESIDE it copied beside it too.
reachable_copy() {
  local file="$1" folder="$2"; shift 2
  if as_session_user test -r "$file"; then
    echo "$file"
  else
    cp -a "$file" "${@/#/$(dirname "$file")/}" "$folder/" && echo "$folder/$(basename "$file")"
  fi
}

# reachable_sanitizer_options FOLDER: LeakSanitizer's suppressions, named in
# LSAN_OPTIONS, where the session's user can read them.
reachable_sanitizer_options() {
  [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]] || return 0
  LSAN_OPTIONS="${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/$(reachable_copy "${BASH_REMATCH[1]}" "$1")}"
}

stop_desktop_session() {
  local dir="$1" pids signal home=""
  [[ -f "$dir/pulse-module" ]] && pactl unload-module "$(cat "$dir/pulse-module")" 2>/dev/null
  [[ -f "$dir/session-home" ]] && home="$(cat "$dir/session-home")"
  if [[ -f "$dir/sessions" ]]; then
    for signal in TERM KILL; do
      pids="$(desktop_session_pids "$dir")"
      [[ -n "${pids// /}" ]] || break
      kill "-$signal" $pids 2>/dev/null
      desktop_wait 5 eval '[[ -z "$(desktop_session_pids "$dir" | tr -d " \n")" ]]'
    done
  fi
  rm -rf "$dir" ${home:+"$home"}
}
