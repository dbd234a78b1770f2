#!/usr/bin/env bash
# Installs (as root) or names (otherwise) the Debian 12 packages the game builds and runs with.
# Sourced by ./play and ./check.

CITRUS_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libglew-dev libglm-dev libbullet-dev nlohmann-json3-dev libsodium-dev libstb-dev
  libvorbis-dev
  libspdlog-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libegl-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  xvfb xauth fonts-dejavu-core
  desktop-file-utils appstream
  vorbis-tools sox
  python3
)

citrus_missing_packages() {
  local missing=()
  for p in "${CITRUS_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

citrus_install_deps() {
  local missing
  missing=$(citrus_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null || {
      echo "apt-get could not install: $missing" >&2
      return 1
    }
  else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install $missing" >&2
    return 1
  fi
}

# Configures (once) and builds the given preset incrementally.
citrus_build() {
  local preset=$1
  shift
  local dir="build/$preset"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null || return 1
  fi
  cmake --build "$dir" "$@"
}
