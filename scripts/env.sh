# Shared settings of the build and Wine scripts (sourced).
ZRX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZRX_BUILD="${ZRX_BUILD:-$ZRX_ROOT/build}"
ZRX_BUILD_NATIVE="${ZRX_BUILD_NATIVE:-$ZRX_ROOT/build-native}"
ZRX_BUILD_NATIVE32="${ZRX_BUILD_NATIVE32:-$ZRX_ROOT/build-native32}"
ZRX_JOBS="${ZRX_JOBS:-$(nproc)}"
export WINEPREFIX="$ZRX_BUILD/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

# The Windows build is the shipped one: the module, the host stand-in, the
# main job, the benchmark and the tests that run them, optimised.
zrx_build() {
  cmake -S "$ZRX_ROOT" -B "$ZRX_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ZRX_ROOT/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$ZRX_BUILD.configure.log" 2>&1 || { cat "$ZRX_BUILD.configure.log"; return 1; }
  cmake --build "$ZRX_BUILD" -j "$ZRX_JOBS"
}

# The native build of the portable code, under AddressSanitizer and
# UndefinedBehaviorSanitizer: the readers of outside files run there too.
zrx_build_native() {
  cmake -S "$ZRX_ROOT" -B "$ZRX_BUILD_NATIVE" -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
        >"$ZRX_BUILD_NATIVE.configure.log" 2>&1 || { cat "$ZRX_BUILD_NATIVE.configure.log"; return 1; }
  cmake --build "$ZRX_BUILD_NATIVE" -j "$ZRX_JOBS"
}

# The same for the code of the host's 32-bit record forms, built -m32 so
# that their layout checks hold as in the module.
zrx_build_native32() {
  cmake -S "$ZRX_ROOT" -B "$ZRX_BUILD_NATIVE32" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS=-m32" \
        "-DCMAKE_CXX_FLAGS=-m32 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
        "-DCMAKE_EXE_LINKER_FLAGS=-m32 -fsanitize=address,undefined" \
        >"$ZRX_BUILD_NATIVE32.configure.log" 2>&1 || { cat "$ZRX_BUILD_NATIVE32.configure.log"; return 1; }
  cmake --build "$ZRX_BUILD_NATIVE32" -j "$ZRX_JOBS"
}

# Wine's service processes must not inherit our pipes, or the runner never
# sees the end of a test.
# $1 "headless": under our own Xvfb, which has no window manager; Wine then
# neither leaves the windows to one nor waits for one when showing them.
zrx_wine_start() {
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i </dev/null >/dev/null 2>&1 || true
    # A crashing test ends at once instead of waiting in the debugger.
    wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f \
      </dev/null >/dev/null 2>&1 || true
  fi
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Wine draws the window frames itself: captions show, also in screenshots.
  zrx_wine_x11 Decorated N
  if [ "${1:-}" = headless ]; then zrx_wine_x11 Managed N; else zrx_wine_x11 Managed Y; fi
}

# A value of Wine's X11 driver settings, written when it differs.
zrx_wine_x11() {
  if ! grep -qs "\"$1\"=\"$2\"" "$WINEPREFIX/user.reg"; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v "$1" /d "$2" /f </dev/null >/dev/null 2>&1 || true
  fi
}

zrx_wine_stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}
