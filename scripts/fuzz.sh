#!/usr/bin/env bash
# Fuzzes every target for SECONDS each (default 60) with clang's libFuzzer,
# under AddressSanitizer and UndefinedBehaviorSanitizer (leaks included).
# What a target finds stays under build/fuzz/TARGET/: its growing corpus,
# a log of each run (log.TIME.txt; runs of one target may overlap) and, for
# a crash, hang or leak, the input (crash-*, timeout-*, leak-*).
# Add such an input to tests/fuzz/corpus/TARGET once its fault is mended:
# the test command replays that corpus.
#   bash scripts/fuzz.sh [SECONDS] [TARGET[:WORKERS]...]
# WORKERS > 1 runs that many libFuzzer workers (-fork) on one shared corpus.
# ZRX_FUZZ_TOGETHER=1 runs the named targets at the same time, not in turn.
# Each run adds a line to build/fuzz/totals.log: the inputs it ran.
# The targets of the host record forms (32-bit pointers) are built -m32.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
ZRX_EXTRA_PACKAGES="clang libclang-rt-14-dev" bash "$ZRX_ROOT/scripts/setup.sh"

seconds="${1:-60}"
shift || true
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

# $1 build folder, $2 extra compiler flags (the word size).
fuzz_build() {
  cmake -S "$ZRX_ROOT" -B "$1" -DZRX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        "-DCMAKE_C_FLAGS=$flags $2" "-DCMAKE_CXX_FLAGS=$flags $2" \
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined $2" >"$1.configure.log" 2>&1 \
    || { cat "$1.configure.log"; exit 1; }
  cmake --build "$1" -j "$ZRX_JOBS" >/dev/null
}
fuzz_build "$ZRX_ROOT/build-fuzz" ""
fuzz_build "$ZRX_ROOT/build-fuzz32" "-m32"

# The program of a target, in whichever build has it.
target_exe() {
  for build in "$ZRX_ROOT/build-fuzz" "$ZRX_ROOT/build-fuzz32"; do
    [ -x "$build/tests/fuzz/fuzz_$1" ] && { echo "$build/tests/fuzz/fuzz_$1"; return; }
  done
  echo "no fuzz target $1" >&2
  return 1
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$ZRX_ROOT"/build-fuzz/tests/fuzz/fuzz_* "$ZRX_ROOT"/build-fuzz32/tests/fuzz/fuzz_*; do
    [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
  done
fi
export ZRX_TEST_DATA="$ZRX_ROOT/tests/data"
# The targets' work folders live in memory: each input writes and removes
# its files, which a disk would flush.
work="$(mktemp -d "${ZRX_FUZZ_TMP:-/dev/shm}/zrx_fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
# Short allocation stacks keep the allocator fast; rerun a found input
# through the target alone for the full stacks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=8}"
mkdir -p "$ZRX_BUILD/fuzz"
totals="$ZRX_BUILD/fuzz/totals.log"

# $1 target, $2 workers; the inputs run go to totals.log.
fuzz_target() {
  local target="$1" workers="$2" out="$ZRX_BUILD/fuzz/$1"
  local log="$out/log.$(date -u +%Y%m%dT%H%M%SZ).$BASHPID.txt"
  local exe
  exe="$(target_exe "$target")" || return 1
  # In 32 bits the allocator's default quarantine of freed memory (256 MB)
  # and the largest record lists do not fit the address space together.
  local options="$ASAN_OPTIONS"
  case "$exe" in *build-fuzz32/*) options="$options:quarantine_size_mb=64" ;; esac
  # The run keeps its own copy: a rebuild meanwhile changes none of its workers.
  cp "$exe" "$work/fuzz_$target"
  exe="$work/fuzz_$target"
  mkdir -p "$out/corpus"
  echo "== fuzz $target for ${seconds}s, $workers worker(s)"
  local seeds=("$ZRX_ROOT/tests/fuzz/corpus/$target")
  [ "$target" = parse_file ] && seeds+=("$ZRX_ROOT/tests/data/engine")
  [ "$target" = apply_template ] && seeds+=("$ZRX_ROOT/tests/data/engine")
  local parallel=()
  [ "$workers" -gt 1 ] && parallel=(-fork="$workers")
  # A record list costs with its count (up to 29 MB, mapped and zeroed), and
  # an input's mutations keep its count: the schedule favours the inputs
  # that run fast, so the large counts stay reachable but set no pace.
  local schedule=()
  [ "$target" = device_records ] && schedule=(-entropic_scale_per_exec_time=1 -len_control=100)
  local status=0
  ASAN_OPTIONS="$options" "$exe" "${parallel[@]}" "${schedule[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
        -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "${seeds[@]}" 2>"$log" || status=1
  # The last "#N" line counts the inputs (of all workers, with -fork).
  local runs
  runs="$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')"
  echo "$(date -u +%FT%TZ) $target seconds=$seconds workers=$workers inputs=${runs:-0} status=$status" >>"$totals"
  grep -E '^#[0-9]+' "$log" | tail -1 | sed 's/^/   /' || true
  if [ $status -ne 0 ]; then
    echo "   found something: see $out/ and $log"
    return 1
  fi
}

status=0
pids=()
for entry in "${targets[@]}"; do
  target="${entry%%:*}"
  workers=1
  [ "$entry" != "$target" ] && workers="${entry#*:}"
  if [ "${ZRX_FUZZ_TOGETHER:-0}" = 1 ]; then
    fuzz_target "$target" "$workers" &
    pids+=($!)
  else
    fuzz_target "$target" "$workers" || status=1
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
