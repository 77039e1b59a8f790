#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test, and any more named on the
# command line (scripts/install-deps.sh clang ...). Skips what is present.
set -euo pipefail

packages=(build-essential cmake pkg-config libbox2d-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libstb-dev fonts-dejavu-core xvfb xauth clang-format desktop-file-utils "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
