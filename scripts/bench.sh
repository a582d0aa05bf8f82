#!/usr/bin/env bash
# The benchmark: sets up the machine, builds, and runs zrxbench under Wine
# and Xvfb; the table goes to stdout and to build/bench.txt. Arguments go to
# the program (see bench/main.cpp). --quick (the smallest inputs, a few runs:
# CI's check that the program keeps working) writes build/bench-quick.txt.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [ "${ZRX_BENCH_INNER:-}" != 1 ]; then
  bash "$ZRX_ROOT/scripts/setup.sh"
  zrx_build >/dev/null
  export ZRX_BENCH_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
fi

# A Unix path as Wine sees it (drive Z: is the root).
winpath() { local p; p="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; echo "Z:${p//\//\\}"; }

zrx_wine_start headless
trap zrx_wine_stop EXIT
out="$ZRX_BUILD/bench.txt"
if [[ " $* " == *" --quick "* ]]; then out="$ZRX_BUILD/bench-quick.txt"; fi
cd "$ZRX_BUILD/bin"
wine ./zrxbench.exe --data "$(winpath "$ZRX_ROOT/tests/data")" --out "$(winpath "$out")" "$@" </dev/null
echo "table written to $out"
