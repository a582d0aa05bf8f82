#!/usr/bin/env bash
# zrxhost without an X display: it says so and exits 4 where it needs its
# windows; what needs none still runs. Run by ctest natively, in the build's
# Wine prefix: Wine reads the display of each process from its own
# environment, which a Windows parent cannot change.
set -u
bin="$1"
cd "$bin" || exit 1
status=0
for args in "cmd 2" "upgrade" "demo"; do
  out=$(env -u DISPLAY wine ./zrxhost.exe $args 2>&1 </dev/null)
  code=$?
  if [ $code -ne 4 ] || [[ "$out" != *"no display"* ]] || [[ "$out" == *"PlugCmdAPI"* ]]; then
    echo "zrxhost $args without a display: exit $code"; echo "$out"; status=1
  fi
done
out=$(env -u DISPLAY wine ./zrxhost.exe parse missing.qcf out.txt 2>&1 </dev/null)
code=$?
if [ $code -ne 1 ] || [[ "$out" != *"no such configuration file"* ]]; then
  echo "zrxhost parse without a display: exit $code"; echo "$out"; status=1
fi
exit $status
