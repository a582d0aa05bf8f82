#!/usr/bin/env bash
# The main job: sets up the machine, builds, and runs the host stand-in with
# the module against an emulated device. Arguments go to the host program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

bash "$ZRX_ROOT/scripts/setup.sh"
zrx_build >/dev/null
run() {
  zrx_wine_start
  trap zrx_wine_stop EXIT
  wine "$ZRX_BUILD/bin/zrxhost.exe" "$@" </dev/null
}
if [ -z "${DISPLAY:-}" ]; then
  export -f run zrx_wine_start zrx_wine_stop
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'source "$0"; run "$@"' "$ZRX_ROOT/scripts/env.sh" "$@"
else
  run "$@"
fi
