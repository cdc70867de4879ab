# Shared by scripts/play and scripts/test: install what is missing, then build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs what is missing of scripts/packages.txt and of the packages named
# as arguments. apt waits for a lock another apt holds instead of failing.
install_missing_packages() {
  local wanted=() missing=()
  local pkg
  while read -r pkg; do
    case "$pkg" in ''|'#'*) continue ;; esac
    wanted+=("$pkg")
  done < "$ROOT/scripts/packages.txt"
  wanted+=("$@")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    as_root "${apt[@]}" update -qq
    as_root "${apt[@]}" install -y -qq "${missing[@]}"
  fi
}

# Installs the sanitizer runtime of whichever clang the release has (clang
# itself is in scripts/packages.txt).
install_clang_runtime() {
  install_missing_packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
}

# Configures the build the first time, and again whenever cache settings are
# given (-DNAME=VALUE), then builds.
build_game() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANTH_WERROR=ON "$@"
  elif [ $# -gt 0 ]; then
    cmake -S "$ROOT" -B "$BUILD" "$@" > /dev/null
  fi
  cmake --build "$BUILD"
}
