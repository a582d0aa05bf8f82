#!/usr/bin/env bash
# Fuzzes every target for SECONDS each (default 60) with clang's libFuzzer,
# under AddressSanitizer and UndefinedBehaviorSanitizer (leaks included).
# What a target finds stays under build/fuzz/TARGET/: its growing corpus
# and, for a crash, hang or leak, the input (crash-*, timeout-*, leak-*).
# Add such an input to tests/fuzz/corpus/TARGET once its fault is mended:
# the test command replays that corpus.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
ZRX_EXTRA_PACKAGES="clang libclang-rt-14-dev" bash "$ZRX_ROOT/scripts/setup.sh"

seconds="${1:-60}"
shift || true
build="$ZRX_ROOT/build-fuzz"
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
cmake -S "$ZRX_ROOT" -B "$build" -DZRX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
      "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$ZRX_JOBS" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/tests/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
export ZRX_TEST_DATA="$ZRX_ROOT/tests/data"
status=0
for target in "${targets[@]}"; do
  out="$ZRX_BUILD/fuzz/$target"
  mkdir -p "$out/corpus"
  echo "== fuzz $target for ${seconds}s"
  seeds=("$ZRX_ROOT/tests/fuzz/corpus/$target")
  [ "$target" = parse_file ] && seeds+=("$ZRX_ROOT/tests/data/engine")
  [ "$target" = apply_template ] && seeds+=("$ZRX_ROOT/tests/data/engine")
  if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
        -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "${seeds[@]}" 2>"$out/log.txt"; then
    status=1
    echo "   found something: see $out/ and $out/log.txt"
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$out/log.txt" | tail -2 | sed 's/^/   /' || true
done
exit $status
