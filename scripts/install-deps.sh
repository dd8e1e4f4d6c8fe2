#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the data tools need (only the missing ones).
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libchafa-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev
          libbenchmark-dev libfreetype-dev fonts-dejavu-core xvfb xdotool x11-apps tmux
          python3-pil imagemagick libcairo2-dev libfontconfig-dev poppler-utils
          libswe-dev swe-standard-data libsleef-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
