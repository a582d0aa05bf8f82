#!/usr/bin/env bash
# Runs ctest of the Windows build under one persistent wineserver (inside the
# X display that the caller provides).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

zrx_wine_start headless
trap zrx_wine_stop EXIT
cd "$ZRX_BUILD"
ctest --output-on-failure -j "$ZRX_JOBS" "$@"
