#!/usr/bin/env bash
# Builds the typed-text fuzz target with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it for SECONDS (default 60) from
# the seeds. An input that breaks a rule is copied to tests/fuzz/regressions/
# (commit it: the replay test then keeps it), and the script fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="${FUZZ_DIR:-$root/build-fuzz}"
mkdir -p "$out/corpus" "$out/findings"
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" $(pkg-config --cflags Qt6Core) \
  "$root/tests/fuzz/typed_texts_fuzz.cpp" "$root/src/alarm/alarm_text.cpp" "$root/src/ui/text_formats.cpp" \
  $(pkg-config --libs Qt6Core) -o "$out/fuzz_typed_texts"
status=0
ASAN_OPTIONS=detect_leaks=0 "$out/fuzz_typed_texts" -max_total_time="$seconds" -max_len=64 \
  -artifact_prefix="$out/findings/" -print_final_stats=1 "$out/corpus" "$root/tests/fuzz/seeds" \
  2>"$out/fuzz.log" || status=$?
grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ +DONE)' "$out/fuzz.log" || true
if ((status != 0)); then
  tail -20 "$out/fuzz.log" >&2
  for found in "$out"/findings/*; do
    [[ -f $found ]] && cp "$found" "$root/tests/fuzz/regressions/"
  done
  echo "the fuzzer found an input that breaks a rule; it is in tests/fuzz/regressions/" >&2
  exit 1
fi
