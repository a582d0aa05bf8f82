#!/usr/bin/env bash
# The main job: sets up the machine, builds, and runs the host stand-in with
# the module against an emulated device. Arguments go to the host program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [ -z "${ZRX_DEMO_READY:-}" ]; then
  bash "$ZRX_ROOT/scripts/setup.sh"
  zrx_build >/dev/null
fi
# Without a display the script runs itself again inside a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  ZRX_DEMO_READY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
fi
zrx_wine_start
trap zrx_wine_stop EXIT
wine "$ZRX_BUILD/bin/zrxhost.exe" "$@" </dev/null
