#!/usr/bin/env bash
# The main job: sets up the machine, builds, and runs the host stand-in with
# the module against an emulated device. Arguments go to the host program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [ "${ZRX_DEMO_INNER:-}" != 1 ]; then
  bash "$ZRX_ROOT/scripts/setup.sh"
  zrx_build >/dev/null
  export ZRX_DEMO_INNER=1
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
  fi
  exec bash "${BASH_SOURCE[0]}" "$@"
fi

zrx_wine_start
trap zrx_wine_stop EXIT
cd "$ZRX_BUILD/bin"
wine ./zrxhost.exe "$@" </dev/null
