#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test gs-od-editor.
# Non-interactive; needs root (or sudo). Skips apt entirely when all are present.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

PKGS=(
  g++ cmake pkg-config make
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libxcb-xkb-dev
  qt6-l10n-tools qt6-tools-dev
  librtmidi-dev jackd2 libjack-jackd2-dev
  librsvg2-bin
  libgtest-dev googletest
  fonts-ipafont-gothic fontconfig libfontconfig-dev
  qt6-translations-l10n
)
if [ "${1:-}" = "--test" ]; then
  PKGS+=(
    xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils xclip imagemagick python3-xlib
    fluidsynth timgm6mb-soundfont sox python3 procps timidity
    clang libclang-rt-14-dev ccache
    desktop-file-utils appstream dpkg-dev file
    g++-mingw-w64-x86-64-posix wine64
    ninja-build
    nsis icoutils zip unzip bc locales
  )
fi

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
# jackd2 otherwise asks whether to enable realtime priority.
echo "jackd2 jackd/tweak_rt_limits boolean false" | $SUDO debconf-set-selections
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}"
