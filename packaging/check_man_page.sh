#!/usr/bin/env bash
# The manual page formats without a single warning (as lintian checks it) and
# reads as a manual page: name, synopsis and the options the program knows.
set -euo pipefail
page="$1"
warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
[[ -z "$warnings" ]] || { echo "FAIL: formatting warnings:"; echo "$warnings"; exit 1; }
text="$(MANWIDTH=80 man -l "$page" 2>/dev/null)"
for wanted in "tocsinet - full-screen LED alarm clock" "SYNOPSIS" "--help" "--version" "EXIT"; do
  grep -qF -- "$wanted" <<<"$text" || { echo "FAIL: the page does not say \"$wanted\""; exit 1; }
done
echo "PASS: $page"
