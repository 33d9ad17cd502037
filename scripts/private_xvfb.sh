# Sourced: start_private_xvfb [WIDTHxHEIGHT] starts an Xvfb (1024x768 unless
# told; no TCP; no server reset, so `xset` settings stay) on the first free
# display number, waits until it answers, appends its PID to the caller's
# `pids` array and prints nothing; the display name is left in XVFB_DISPLAY.
start_private_xvfb() {
  XVFB_DISPLAY=""
  local n
  for n in $(seq 90 199); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    XVFB_DISPLAY=":$n"
    break
  done
  for _ in $(seq 50); do DISPLAY="$XVFB_DISPLAY" xset q >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2
  return 1
}
