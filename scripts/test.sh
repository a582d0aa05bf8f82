#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the native
# builds of the portable code (under the sanitizers; 64-bit, and 32-bit for
# the host's record forms), then the Windows build under Wine and Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

bash "$ZRX_ROOT/scripts/setup.sh"

echo "== native build"
zrx_build_native
echo "== native tests"
(cd "$ZRX_BUILD_NATIVE" && ctest --output-on-failure -j "$ZRX_JOBS")
echo "== native 32-bit build and tests"
zrx_build_native32
(cd "$ZRX_BUILD_NATIVE32" && ctest --output-on-failure -j "$ZRX_JOBS")

echo "== windows build"
zrx_build
echo "== windows tests (wine)"
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$ZRX_ROOT/scripts/wine-ctest.sh" "$@"
