#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Only packages that are missing are installed, so a second run is quick.
#   scripts/install-deps.sh           the Linux build
#   scripts/install-deps.sh windows   also the Windows cross build, Wine and NSIS
set -euo pipefail
pkgs=(
  cmake g++ clang make pkg-config
  ccache mold # compiler cache and a fast linker; the build uses them when present
  qt6-base-dev qt6-base-dev-tools libqt6test6 libgl-dev libxkbcommon-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  poppler-utils
  libqt6svg6 qt6-translations-l10n
  dpkg-dev file desktop-file-utils appstream man-db
  libzvbi-dev # a teletext decoder the tests compare with (skipped without it)
  zlib1g-dev # PNG output of the command line
)
if [ "${1:-}" = windows ]; then
  pkgs+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 nsis zip)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
