#!/bin/bash
# The frame rate the built game holds on the software renderer, read from
# Mesa's own counter (GALLIUM_HUD=fps, dumped to a file every half second):
# the game starts with a private data folder at the size asked for, keys
# pressed with xdotool take it past the opening to the title's main menu (and
# for "area" on through Start and NORMAL into the first area), and after it has
# settled the rate is averaged over the seconds asked for. RENDER_SCALE, when
# given, is written to the settings (100 the full size, 40 to 99 percent of
# it, 0 "auto", the game's default).
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/hud_fps.sh title|area [SECONDS] [WIDTHxHEIGHT] [RENDER_SCALE]
#
# Renderer threads come from LP_NUM_THREADS, 2 unless it is set. Needs a
# display, xdotool and the built game in build/bin.
set -euo pipefail

scene=${1:-}
seconds=${2:-10}
size=${3:-1280x720}
scale=${4:-}
if [[ $scene != title && $scene != area ]] || ! [[ $seconds =~ ^[0-9]+$ && $scale =~ ^[0-9]*$ ]] ||
  ! [[ $size =~ ^([0-9]+)x([0-9]+)$ ]]; then
  echo "usage: $0 title|area [SECONDS] [WIDTHxHEIGHT] [RENDER_SCALE]" >&2
  exit 2
fi
width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]}
root=$(cd "$(dirname "$0")/.." && pwd)
[[ -x $root/build/bin/korvanth ]] || { echo "$0: build the game first (build/bin/korvanth)" >&2; exit 1; }
command -v xdotool > /dev/null || { echo "$0: xdotool is needed" >&2; exit 1; }

work=$(mktemp -d)
game=0
cleanup() {
  xdotool keyup z 2> /dev/null || true
  if ((game > 0)); then
    kill "$game" 2> /dev/null || true
    wait "$game" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$root/build/bin/." "$work/game"
data="$work/data/ORBAL VENTE/KORVANTH Second"
mkdir -p "$data" "$work/hud"
printf '[SYSTEM]\nSCREEN_WIDTH=%s\nSCREEN_HEIGHT=%s\n' "$width" "$height" > "$data/KorvanthSecond.ini"
[[ -z $scale ]] || printf 'RENDER_SCALE=%s\n' "$scale" >> "$data/KorvanthSecond.ini"
log="$work/game/zetlog.txt"
(cd "$work/game" && HOME="$work" XDG_DATA_HOME="$work/data" LP_NUM_THREADS="${LP_NUM_THREADS:-2}" \
  GALLIUM_HUD=fps GALLIUM_HUD_PERIOD=0.5 GALLIUM_HUD_DUMP_DIR="$work/hud" exec ./korvanth > "$work/game.out" 2>&1) &
game=$!

logged() { grep -qF -- "$1" "$log" 2> /dev/null; }
# Waits up to a minute for a line of the game's log.
wait_for() {
  local deadline=$((SECONDS + 60))
  until logged "$1"; do
    ((SECONDS < deadline)) && kill -0 "$game" 2> /dev/null || { echo "$0: never logged: $1" >&2; exit 1; }
    sleep 0.2
  done
}
# Presses Z, again and again, until the game logs the line.
press_z_until() {
  local deadline=$((SECONDS + 60))
  until logged "$1"; do
    ((SECONDS < deadline)) && kill -0 "$game" 2> /dev/null || { echo "$0: never logged: $1" >&2; exit 1; }
    xdotool keydown z && sleep 0.3 && xdotool keyup z && sleep 0.3
  done
}

wait_for 'op_font01.png'
press_z_until 'title_menu.png'
press_z_until $'Title\tMain menu'
if [[ $scene == area ]]; then
  press_z_until $'Title\tPage;\tdifficulty'
  press_z_until $'StartGame\tNew game'
  wait_for 'stTitle01.png'
fi
# Past the slide-ins and the area's fade from black.
sleep 5
rates="$work/hud/fps"
[[ -f $rates ]] || { echo "$0: Mesa wrote no frame rates (is this Mesa?)" >&2; exit 1; }
first=$(($(wc -l < "$rates") + 1))
sleep "$seconds"
tail -n "+$first" "$rates" | awk -v scene="$scene" -v size="$size" -v threads="${LP_NUM_THREADS:-2}" -v scale="${scale:-auto}" '
  { sum += $1; n++; if (n == 1 || $1 < low) low = $1 }
  END {
    if (n == 0) { print "no samples"; exit 1 }
    printf "%s at %s, %s renderer threads, RENDER_SCALE %s: %.1f fps on average, %.1f at the lowest (%d half-second samples)\n",
           scene, size, threads, scale, sum / n, low, n
  }'
