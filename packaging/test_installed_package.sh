#!/usr/bin/env bash
# Builds the Debian package, checks that it holds the copyright file and the
# manual page and that its programs carry Debian's hardening (bound at start,
# read-only relocations, a stack protector, fortified calls), installs it,
# checks that its postinst gave the wake helper its capability (and nothing
# else one), also where an administrator restricted the helper with
# dpkg-statoverride, and that the helper serves root but not an account with
# no session at the machine's seat (nobody); starts the installed program
# from a folder without sounds on a private X server and checks that the
# welcome window appears and that a built-in sound is found and heard: "Test"
# beside "Alarm.wav" in the default sounds plays it on the sound server's
# null sink. Needs root (it installs the package) and the PulseAudio server
# that scripts/test.sh starts; skipped (77) otherwise.
set -euo pipefail
build="$1"
[[ $(id -u) -eq 0 ]] || { echo "not root: skipped"; exit 77; }
pactl info >/dev/null 2>&1 || { echo "no sound server: skipped"; exit 77; }

cmake --build "$build" --target tocsinet >/dev/null
(cd "$build" && rm -f tocsinet_*.deb && cpack -G DEB >/dev/null)
# The licence in Debian's copyright format and the compressed manual page.
contents="$(dpkg-deb --contents "$build"/tocsinet_*.deb)"
for file in ./usr/share/doc/tocsinet/copyright ./usr/share/man/man1/tocsinet.1.gz; do
  grep -q " $file\$" <<<"$contents" || { echo "FAIL: the package holds no $file"; exit 1; }
done
dpkg-deb --fsys-tarfile "$build"/tocsinet_*.deb | tar -xOf - ./usr/share/doc/tocsinet/copyright \
  | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || { echo "FAIL: the copyright file is not in Debian's format"; exit 1; }
dpkg-deb --field "$build"/tocsinet_*.deb Depends | grep -q 'libcap2-bin' \
  || { echo "FAIL: the package does not depend on libcap2-bin (setcap)"; exit 1; }
helper=/usr/libexec/tocsinet/tocsinet-wake
install_package() {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$build"/tocsinet_*.deb >/dev/null
}
override_group=users   # a group every Debian system has
cleanup_override() {
  dpkg-statoverride --list "$helper" >/dev/null 2>&1 && dpkg-statoverride --remove "$helper" >/dev/null || true
}
trap cleanup_override EXIT
cleanup_override
install_package

# Debian's hardening flags in both programs as installed (stripped): bound at
# start with read-only relocations, a stack protector. The program calls
# glibc's fortified functions; the helper is compiled fortified too, but the
# compiler proves every one of its few buffer accesses safe, so it calls none.
for program in /usr/bin/tocsinet "$helper"; do
  readelf -dW "$program" | grep -q 'BIND_NOW' || { echo "FAIL: $program is not bound at start (-z now)"; exit 1; }
  readelf -lW "$program" | grep -q 'GNU_RELRO' || { echo "FAIL: $program has no read-only relocations (-z relro)"; exit 1; }
  readelf --dyn-syms -W "$program" | grep -q ' __stack_chk_fail@' \
    || { echo "FAIL: $program has no stack protector"; exit 1; }
done
fortified="$(readelf --dyn-syms -W /usr/bin/tocsinet | grep -oE ' __[a-z0-9_]+_chk@' | sort -u | tr -d ' @' | xargs)"
[[ -n "$fortified" ]] || { echo "FAIL: /usr/bin/tocsinet calls no fortified function (_FORTIFY_SOURCE)"; exit 1; }
ninja -C "$build" -t commands tocsinet-wake | grep 'tocsinet_wake.cpp' | grep -q -- '-D_FORTIFY_SOURCE=2' \
  || { echo "FAIL: the helper is not compiled with _FORTIFY_SOURCE=2"; exit 1; }
echo "hardened: bound at start, read-only relocations, stack protector; fortified: $fortified"

# The postinst gave the wake helper, and it alone, CAP_WAKE_ALARM. It serves
# root; nobody, who has no session at the machine's seat, is refused.
check_capability() {
  getcap "$helper" | grep -q 'cap_wake_alarm=ep' \
    || { echo "FAIL: $helper does not carry cap_wake_alarm=ep: $(getcap "$helper")"; exit 1; }
}
check_capability
[[ -z "$(getcap /usr/bin/tocsinet)" ]] || { echo "FAIL: /usr/bin/tocsinet carries a capability"; exit 1; }
[[ ! -u "$helper" ]] || { echo "FAIL: $helper is setuid"; exit 1; }
answer="$("$helper" --check || true)"
[[ $answer == "ready" || $answer == "ready no-rtc" ]] || { echo "FAIL: the helper run by root answered: $answer"; exit 1; }
answer="$(setpriv --reuid=65534 --regid=65534 --clear-groups "$helper" --check || true)"
[[ $answer == "error no-local-session" ]] \
  || { echo "FAIL: the installed helper run by nobody answered: $answer"; exit 1; }
echo "wake helper carries cap_wake_alarm=ep, serves root, refuses nobody: $answer"

# An administrator's override (root:$override_group 0750) is applied by dpkg
# when it unpacks; the postinst still gives the helper its capability, and
# only root and the group may run it.
dpkg-statoverride --add root "$override_group" 0750 "$helper"
install_package
[[ "$(stat -c '%U:%G %a' "$helper")" == "root:$override_group 750" ]] \
  || { echo "FAIL: the override was not applied: $(stat -c '%U:%G %a' "$helper")"; exit 1; }
check_capability
setpriv --reuid=65534 --regid=65534 --clear-groups "$helper" --check 2>/dev/null \
  && { echo "FAIL: nobody, outside the group, ran the restricted helper"; exit 1; }
cleanup_override
install_package
[[ "$(stat -c '%U:%G %a' "$helper")" == "root:root 755" ]] && check_capability \
  || { echo "FAIL: without the override the helper is not back to root:root 755"; exit 1; }
echo "with a statoverride the helper keeps its capability and only root:$override_group may run it"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  cleanup_override
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/private_xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/start_boxes.sh"
start_private_xvfb
export DISPLAY="$XVFB_DISPLAY"
xset s off

cd "$work"
/usr/bin/tocsinet >"$work/program.log" 2>&1 &
pids+=($!)
welcome="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tocsinet Welcome$' | head -1)"
[[ -n "$welcome" ]] || { echo "FAIL: no welcome window"; exit 1; }
echo "welcome window shown"

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.7}"; }
click 520 456                 # Start Alarm Clock (the 1024 layout)
answer_start_boxes            # OK on a box before the clock (a laptop that cannot be woken)
click 535 595                 # the cover's Start: the panel comes forward
click 369 442                 # Pick Wav File Path
xdotool key Return; sleep 0.7 # Yes: the default sounds
parec -d nullsink.monitor --raw --format=s16le --rate=48000 --channels=2 >"$work/heard.raw" &
rec=$!
sleep 0.3
click 253 447 1.5             # Test beside Alarm.wav
kill "$rec"; wait "$rec" 2>/dev/null || true
peak="$(sox -t raw -r 48000 -e signed -b 16 -c 2 "$work/heard.raw" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')"
echo "peak heard: $peak"
awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }' || { echo "FAIL: Alarm.wav was not heard"; cat "$work/program.log"; exit 1; }
echo "PASS: installed program found and played Alarm.wav"
