#!/usr/bin/env bash
# The real program beside file systems that never answer, as an unreachable
# network share or a hung FUSE file system behaves: a real FUSE file system
# whose every call (statfs and stat included) waits (tests/support/hung_fs.py)
# is mounted in the working folder before the program starts, and another
# while the file lists show. The clock must open and tick, the lists must
# take the user into neither mount and give the program back at once, and an
# alarm armed with a sound from the file list must ring on time; EXIT must
# end the program cleanly once the mounts are gone (user_session.sh).
#
# Usage: test_hung_mounts_as_user.sh PROGRAM CONTROL_PLACES HUNG_FS_PY. Needs
# root and /dev/fuse to mount, and Debian's python3-fusepy; skipped (77)
# otherwise.
set -euo pipefail
program="$(realpath "$1")"
hung_fs="$3"
out="$PWD"   # where a failure leaves its screenshot
source "$(dirname "${BASH_SOURCE[0]}")/user_session.sh"
[[ $(id -u) -eq 0 && -c /dev/fuse ]] || { echo "not root, or no /dev/fuse: skipped"; exit 77; }
/usr/bin/python3 -c 'import fusepy' 2>/dev/null || missing "no python3-fusepy"
start_session "$2"

mounts=() fs_pids=()
# mount_hung FOLDER: a file system that never answers, mounted there.
mount_hung() {
  mkdir -p "$1"
  /usr/bin/python3 "$hung_fs" "$1" "$work/never" &
  fs_pids+=($!)
  mounts+=("$1")
  for _ in $(seq 100); do grep -q " $1 .* - fuse.hung " /proc/self/mountinfo && return 0; sleep 0.1; done
  fail "the hung file system was not mounted on $1"
}
# The file systems go first (every call still waiting on them fails), then
# their mounts.
end_hung() {
  local pid mount
  for pid in "${fs_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for mount in "${mounts[@]}"; do umount -l "$mount" 2>/dev/null || true; done
  fs_pids=() mounts=()
}
trap 'end_hung; end_session' EXIT

# waiting_on_mounts: how many of the program's threads wait for an answer
# from a FUSE file system; waiting_on N: that many.
waiting_on_mounts() {
  grep -l request_wait_answer /proc/"$program_pid"/task/*/wchan 2>/dev/null | wc -l
}
waiting_on() { (($(waiting_on_mounts) == $1)); }

cp "$(dirname "$program")/sounds/Alarm.wav" "$work/mine.wav"
mount_hung "$work/stuck"
set_clock 06:58:00
start_program "$program"

start_alarm_clock
ticking || fail "the clock does not tick beside a hung mount"
(($(waiting_on_mounts) == 0)) || fail "opening the lists touched the hung mount"
echo "the clock opened and ticks beside a hung mount, untouched"
pick_wav_file Escape                                          # No: the file lists
mount_hung "$work/later"
# Into each mount from the folder list, whose last rows are the working
# folder and its sub-folders. Neither answers; each read gives the program
# back after half a second, so the keys that follow reach the list in turn.
click panel DirList                                           # the folder list
await "keyboard in the alarm panel" has_keyboard "$panel_id"
xdotool key End Return                                        # "stuck", listed at the start
await "thread waiting on the first hung mount" waiting_on 1
xdotool key Up Return                                         # the working folder again: "later" is listed now
xdotool key Down Return                                       # "later"
await "thread waiting on the second hung mount" waiting_on 2
ticking || fail "the clock does not tick after entering the hung mounts"
(($(waiting_on_mounts) == 2)) || fail "not one thread waiting on each hung mount: $(waiting_on_mounts)"
echo "the clock ticks after the folder list tried both hung mounts; one thread waits on each"

listen
click panel FileList 30 8                                     # mine.wav, the file list's first row
await "caption FileView [$work/mine.wav]" titled "$panel_id" "FileView [$work/mine.wav]"
confirmed mine.wav
set_alarm '7:00 am'
echo "armed at 7:00 am with mine.wav"
rings_at 07:00:00

click clock StopAlarm                                         # STOP / RESET ALARM
end_hung
exit_cleanly
echo "PASS: beside hung mounts the clock opened and ticked, the lists gave the program back, the alarm rang at 7:00"
