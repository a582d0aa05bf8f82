#!/usr/bin/env bash
# The main job: sets up the machine, builds, and runs the host stand-in with
# the module against an emulated device: the configuration window opens and
# stays until it is closed. Without a display (DISPLAY unset) it runs under
# Xvfb and saves a screenshot of the window to build/screenshot.bmp and
# build/screenshot.png instead, then ends. Arguments go to the host program
# (see platform/host/src/main.cpp), e.g. --screenshot FILE to ask for one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

if [ "${ZRX_DEMO_INNER:-}" != 1 ]; then
  bash "$ZRX_ROOT/scripts/setup.sh"
  zrx_build >/dev/null
  export ZRX_DEMO_INNER=1
  if [ -z "${DISPLAY:-}" ]; then
    export ZRX_DEMO_NO_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
  fi
  exec bash "${BASH_SOURCE[0]}" "$@"
fi

# A Unix path as Wine sees it (drive Z: is the root).
winpath() { local p; p="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; echo "Z:${p//\//\\}"; }

args=("$@")
shot=""
if [ "${ZRX_DEMO_NO_DISPLAY:-}" = 1 ] && [[ " $* " != *" --screenshot "* ]]; then
  shot="$ZRX_BUILD/screenshot"
  rm -f "$shot.bmp" "$shot.png"
  args=(--screenshot "$(winpath "$shot.bmp")" --screenshot "$(winpath "$shot.png")" "${args[@]}")
fi

if [ "${ZRX_DEMO_NO_DISPLAY:-}" = 1 ]; then zrx_wine_start headless; else zrx_wine_start; fi
trap zrx_wine_stop EXIT
cd "$ZRX_BUILD/bin"
wine ./zrxhost.exe "${args[@]}" </dev/null
if [ -n "$shot" ] && [ -f "$shot.bmp" ]; then
  echo "screenshot of the window: $shot.bmp and $shot.png"
fi
