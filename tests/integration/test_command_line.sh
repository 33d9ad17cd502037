#!/usr/bin/env bash
# The real program's command line, with no display at all: --help and
# --version answer on standard output with status 0 and open no window; an
# unknown option or argument gives one line on standard error and status 2.
set -uo pipefail
program="$1"
metainfo="$2"
fail() { echo "FAIL: $*"; exit 1; }
run() { out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>"$errfile")"; status=$?; err="$(cat "$errfile")"; }
errfile="$(mktemp)"
trap 'rm -f "$errfile"' EXIT

for option in --help -h; do
  run "$option"
  [[ $status -eq 0 ]] || fail "$option: status $status"
  [[ -z "$err" ]] || fail "$option wrote on standard error: $err"
  grep -q -- "--version" <<<"$out" || fail "$option does not list --version: $out"
  grep -q "^Usage: " <<<"$out" || fail "$option shows no usage line: $out"
done

# The version is the one the AppStream file announces as the latest release.
released="$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)"
for option in --version -v; do
  run "$option"
  [[ $status -eq 0 ]] || fail "$option: status $status"
  [[ "$out" == "tocsinet $released" ]] || fail "$option says '$out', the AppStream file '$released'"
done

for wrong in --frobnicate -x --help-all stray; do
  run "$wrong"
  [[ $status -eq 2 ]] || fail "$wrong: status $status"
  [[ -z "$out" ]] || fail "$wrong wrote on standard output: $out"
  [[ $(wc -l <<<"$err") -eq 1 && "$err" == tocsinet:* ]] || fail "$wrong: not one error line: $err"
done
echo "PASS: the command line of $program"
