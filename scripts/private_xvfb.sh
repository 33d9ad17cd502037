# Sourced: start_private_xvfb [WIDTHxHEIGHT] starts an Xvfb (1024x768 unless
# told; no TCP; no server reset, so `xset` settings stay) on a display number
# the server picks itself (-displayfd: no race with another server starting
# at the same time), waits until it answers, appends its PID to the caller's
# `pids` array and prints nothing; the display name is left in XVFB_DISPLAY.
start_private_xvfb() {
  XVFB_DISPLAY=""
  local answer number="" xvfb_pid
  answer="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$answer" >/dev/null 2>&1 &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  # The server writes its display number, with a line end, once it accepts
  # connections.
  for _ in $(seq 100); do
    read -r number <"$answer" && break
    number=""
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$answer"
  if [[ -z "$number" ]]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  XVFB_DISPLAY=":$number"
}
