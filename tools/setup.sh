# Sourced by ./play and ./check, in the project's root.

BUILD_PACKAGES="g++ cmake ninja-build ccache mold pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libcairo2-dev libxcb1-dev libxcb-shm0-dev libxkbcommon-dev
  fonts-roboto-unhinted fonts-noto-color-emoji fonts-dejavu-core timgm6mb-soundfont
  libmsgpack-cxx-dev libsimdjson-dev libpugixml-dev libasio-dev libcurl4-openssl-dev libssl-dev libzip-dev libzstd-dev
  libfmt-dev libcli11-dev libbackward-cpp-dev libdw-dev libgtest-dev libgmock-dev libbenchmark-dev"

install_missing() {
  local package missing=() as_root=()
  for package in "$@"; do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  [ ${#missing[@]} = 0 ] && return
  echo "Installing ${missing[*]}"
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "Install these as root, or install sudo, and try again." >&2; return 1; }
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  install_missing $BUILD_PACKAGES
  # A preset's flags reach a configured build only when it is configured again.
  if [ ! -f "build/$preset/build.ninja" ] || [ CMakePresets.json -nt "build/$preset/preset.stamp" ]; then
    cmake --preset "$preset"
    touch "build/$preset/preset.stamp"
  fi
  cmake --build --preset "$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -- "$@"
}
