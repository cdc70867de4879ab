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

# A virtual X server of this run's own for the window tests: Xvfb picks a
# free display number itself (-displayfd), so runs started at the same time
# never share or fight over one, and it never resets between clients
# (-noreset: a client connecting while the server regenerated after the last
# one left could be refused). DISPLAY points at it until
# stop_private_display. When it cannot start, no display is left to draw on
# (DISPLAY goes, whatever the caller had) and KORVANTH_NO_TEST_DISPLAY says
# why: every entry that draws fails with that reason (tests/cmake/RunEntry.sh).
XVFB_PID=""
start_private_display() {
  local numberFile errorFile deadline why
  numberFile="$(mktemp)"
  errorFile="$(mktemp)"
  unset DISPLAY XAUTHORITY WAYLAND_DISPLAY KORVANTH_NO_TEST_DISPLAY
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>"$errorFile" &
  XVFB_PID=$!
  # It writes its number once it takes connections.
  deadline=$((SECONDS + 60))
  while ! grep -q '^[0-9][0-9]*$' "$numberFile"; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      why="the virtual X server did not start (Xvfb -displayfd)"
      if [ -s "$errorFile" ]; then why="$why: $(grep -v '^[[:space:]]*$' "$errorFile" | tail -n 1)"; fi
      export KORVANTH_NO_TEST_DISPLAY="$why"
      echo "$why" >&2
      rm -f "$numberFile" "$errorFile"
      stop_private_display
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(cat "$numberFile")"
  rm -f "$numberFile" "$errorFile"
  echo "Test display: $DISPLAY (Xvfb $XVFB_PID)"
}

stop_private_display() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
