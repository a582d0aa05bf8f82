#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine.
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
third="${ZRX_THIRD_PARTY:-$HOME/.cache/zrx4410}"
tinyxml="$third/tinyxml-2.6.2"

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

packages=(g++-mingw-w64-i686 libz-mingw-w64-dev googletest cmake make
          wine wine32:i386 fonts-wine xvfb xauth dpkg-dev zlib1g-dev libtinyxml-dev g++ python3
          g++-multilib)  # the 32-bit native build
# Callers add what only they need (the fuzzing script: clang and its runtime).
read -r -a extra <<<"${ZRX_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

need_src=0
[ -f "$tinyxml/tinyxml.h" ] || need_src=1

if [ ${#missing[@]} -gt 0 ] || [ $need_src = 1 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  # deb-src entries for the same suites as the binary sources
  if [ -f /etc/apt/sources.list.d/debian.sources ] && \
     ! grep -q '^Types:.*deb-src' /etc/apt/sources.list.d/debian.sources; then
    $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
  fi
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list && \
     ! grep -q '^deb-src ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee -a /etc/apt/sources.list >/dev/null
  fi
  echo "setup: installing ${missing[*]:-tinyxml sources}"
  $SUDO apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# TinyXML 2.6.2 from Debian's source package, with its Debian patches applied
if [ $need_src = 1 ]; then
  work="$(mktemp -d)"
  ( cd "$work" && apt-get source -qq tinyxml >/dev/null 2>&1 )
  src="$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'tinyxml-*' | head -n 1)"
  [ -n "$src" ] || { echo "setup: tinyxml source package not found" >&2; exit 1; }
  mkdir -p "$third"
  rm -rf "$tinyxml"
  cp -r "$src" "$tinyxml"
  rm -rf "$work"
fi
