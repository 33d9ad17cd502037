#!/usr/bin/env bash
# The real program heard whatever happened to the laptop's sound after the
# alarm was armed (user_session.sh), as on two ordinary evenings:
#
#   quiet: armed with Alarm.wav at full volume, then the laptop muted and
#     turned down to a tenth at bedtime; the ring must be heard all the
#     same, the output unmuted and back at full; STOP / RESET ALARM must put
#     the mute and the tenth back.
#   asleep: armed with a sound chosen from a share (a real FUSE file system,
#     tests/support/sleepy_fs.py) that stops answering right after arming;
#     the ring must be heard on time, Snooze must silence it at once and the
#     clock must go on ticking.
#
# Usage: test_night_sound_as_user.sh PROGRAM CONTROL_PLACES quiet
#        test_night_sound_as_user.sh PROGRAM CONTROL_PLACES asleep SLEEPY_FS_PY
# The asleep evening needs root and /dev/fuse, and python3-fusepy; skipped
# (77) otherwise.
set -euo pipefail
program="$(realpath "$1")"
evening="$3"
out="$PWD"   # where a failure leaves its screenshot
source "$(dirname "${BASH_SOURCE[0]}")/user_session.sh"
if [[ $evening == asleep ]]; then
  [[ $(id -u) -eq 0 && -c /dev/fuse ]] || { echo "not root, or no /dev/fuse: skipped"; exit 77; }
  /usr/bin/python3 -c 'import fusepy' 2>/dev/null || missing "no python3-fusepy"
fi
start_session "$2"

# sink_is MUTED PERCENT: the null sink's mute (yes or no) and loudest channel.
sink_is() {
  [[ "$(pactl get-sink-mute nullsink)" == "Mute: $1" ]] \
    && [[ "$(pactl get-sink-volume nullsink | grep -o '[0-9]*%' | sort -n | tail -1)" == "$2%" ]]
}
fs_pid=""
share="$work/share"
end_evening() {
  pactl set-sink-mute nullsink 0 || true
  pactl set-sink-volume nullsink 100% || true
  if [[ -n "$fs_pid" ]]; then kill -9 "$fs_pid" 2>/dev/null || true; umount -l "$share" 2>/dev/null || true; fi
  end_session
}
trap end_evening EXIT
pactl set-sink-mute nullsink 0
pactl set-sink-volume nullsink 100%

set_clock 06:58:00
start_program "$program"
start_alarm_clock

if [[ $evening == quiet ]]; then
  pick_wav_file Return                                        # Yes: the default sounds
  choose_default_sound OptionAlarm                            # Alarm.wav
  set_alarm '7:00 am'
  echo "armed at 7:00 am at full volume"
  pactl set-sink-mute nullsink 1
  pactl set-sink-volume nullsink 10%
  echo "muted and turned down to 10 % at bedtime"
  rings_at 07:00:00
  sink_is no 100 || fail "the output is not unmuted at full while ringing"
  click clock StopAlarm                                       # STOP / RESET ALARM
  await "the output muted at 10 % again after STOP" sink_is yes 10
  exit_cleanly
  echo "PASS: the muted, turned-down output rang at full, and was put back after STOP / RESET ALARM"
  exit 0
fi

# The share holds the user's own sound; the file lists show it as the only
# folder of the working folder.
mkdir -p "$work/served" "$share"
cp "$(dirname "$program")/sounds/Alarm.wav" "$work/served/mine.wav"
/usr/bin/python3 "$4" "$share" "$work/served" "$work/asleep" &
fs_pid=$!
await "the share mounted" grep -q " $share .* - fuse.sleepy " /proc/self/mountinfo
pick_wav_file Escape                                          # No: the file lists
click panel DirList                                           # the folder list
await "keyboard in the alarm panel" has_keyboard "$panel_id"
xdotool key End Return                                        # "share", the working folder's only folder
listen
click panel FileList 30 8                                     # mine.wav, the file list's first row
await "caption FileView [$share/mine.wav]" titled "$panel_id" "FileView [$share/mine.wav]"
confirmed mine.wav
set_alarm '7:00 am'
touch "$work/asleep"
echo "armed at 7:00 am with mine.wav from the share, which stopped answering"
rings_at 07:00:00
ticking || fail "the clock does not tick while the alarm rings"
listen
click panel Command1                                          # Snooze
await "silence after Snooze" ended
ticking || fail "the clock does not tick after Snooze"
click clock StopAlarm                                         # STOP / RESET ALARM
kill -9 "$fs_pid"; umount -l "$share"; fs_pid=""
exit_cleanly
echo "PASS: the sound on a share that stopped answering rang on time, Snooze silenced it, the clock ticked"
