#!/usr/bin/env bash
# Installs the Debian packages the build and its tests need (tmux: the terminal test), when some
# are missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config python3
  libpugixml-dev libfmt-dev libspdlog-dev libasio-dev libcurl4-openssl-dev libssl-dev
  libpng-dev libicu-dev libcli11-dev libncurses-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  tmux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
