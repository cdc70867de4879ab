#!/bin/bash
# The frame rate the built game holds on the software renderer, read from
# Mesa's own counter (GALLIUM_HUD=fps, dumped to a file every half second):
# the game starts with a private data folder at the size asked for, keys
# pressed with xdotool take it past the opening to the title's main menu (for
# "area" on through Start and NORMAL into the first area; for "area2" through
# Area Select, NORMAL and area 2, with a save that has reached it), and after
# it has settled the rate is averaged over the seconds asked for, with its
# lowest half second and lowest whole second. Nobody steers the ship: after
# its last life come the continue prompt over the halted area (area 1) or,
# with no credit after the area select, the game over (area 2).
# RENDER_SCALE, when given, is written to the settings (100 the full size, 40
# to 99 percent of it, 0 "auto", the game's default). HUD_SAMPLES=1 prints
# every half-second sample too; GALLIUM_HUD_VISIBLE=false counts without
# drawing the counter's graph over the game (which costs a frame 2 to 3 ms).
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/hud_fps.sh title|area|area2 [SECONDS] [WIDTHxHEIGHT] [RENDER_SCALE]
#
# Renderer threads come from LP_NUM_THREADS, 2 unless it is set. Needs a
# display, xdotool and the built game in build/bin.
set -euo pipefail

scene=${1:-}
seconds=${2:-10}
size=${3:-1280x720}
scale=${4:-}
if [[ $scene != title && $scene != area && $scene != area2 ]] || ! [[ $seconds =~ ^[0-9]+$ && $scale =~ ^[0-9]*$ ]] ||
  ! [[ $size =~ ^([0-9]+)x([0-9]+)$ ]]; then
  echo "usage: $0 title|area|area2 [SECONDS] [WIDTHxHEIGHT] [RENDER_SCALE]" >&2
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
# Starts the game, with the frame-rate counter when asked.
start_game() {
  local hud=()
  [[ ${1:-} != counted ]] || hud=(GALLIUM_HUD=fps GALLIUM_HUD_PERIOD=0.5 GALLIUM_HUD_DUMP_DIR="$work/hud")
  (cd "$work/game" && exec env HOME="$work" XDG_DATA_HOME="$work/data" LP_NUM_THREADS="${LP_NUM_THREADS:-2}" \
    "${hud[@]}" ./korvanth > "$work/game.out" 2>&1) &
  game=$!
}

logged() { grep -qF -- "$1" "$log" 2> /dev/null; }
# Whether the log holds a line more often than the count given.
more() { (($(grep -cF -- "$1" "$log" 2> /dev/null || true) > $2)); }
count() { grep -cF -- "$1" "$log" 2> /dev/null || true; }
# Presses a key (none: only waits) again and again, up to a minute, until
# the condition after it holds.
press_until() {
  local key=$1 deadline=$((SECONDS + 60))
  shift
  until "$@"; do
    ((SECONDS < deadline)) && kill -0 "$game" 2> /dev/null || { echo "$0: never: $*" >&2; exit 1; }
    if [[ -z $key ]]; then
      sleep 0.2
    else
      xdotool keydown "$key" && sleep 0.3 && xdotool keyup "$key" && sleep 0.3
    fi
  done
}
wait_for() { press_until '' logged "$1"; }
press_z_until() { press_until z logged "$1"; }

# The last area the area select's cursor was logged on, -1 before any.
area_cursor() {
  local last
  last=$(grep -F $'Title\tArea select;\tcursor ' "$log" 2> /dev/null | tail -n 1)
  [[ $last =~ cursor\ ([0-9]+) ]] && echo "${BASH_REMATCH[1]}" || echo -1
}

if [[ $scene == area2 ]]; then
  # A first start to the title writes the save file; the game then ends on
  # a termination signal, and the save says area 2 was reached.
  start_game
  wait_for 'op_font01.png'
  press_z_until $'Title\tMain menu'
  kill "$game"
  wait "$game" || true
  game=0
  save="$data/KorvanthSecond.sav" reached_at=40  # the save header's int32 highest area reached, 0 for area 1
  [[ -f $save ]] || { echo "$0: the game wrote no save file" >&2; exit 1; }
  printf '\x01\x00\x00\x00' | dd of="$save" bs=1 seek="$reached_at" conv=notrunc status=none
  rm -f "$log"
fi
start_game counted
wait_for 'op_font01.png'
press_z_until 'title_menu.png'
press_z_until $'Title\tMain menu'
if [[ $scene == area ]]; then
  press_z_until $'Title\tPage;\tdifficulty'
  press_z_until $'StartGame\tNew game'
  wait_for 'stTitle01.png'
elif [[ $scene == area2 ]]; then
  # One step down to Area Select; a step the menu did not see opens the
  # Start page instead, which X leaves.
  deadline=$((SECONDS + 120))
  until logged $'Page;\tdifficulty, then area select'; do
    ((SECONDS < deadline)) || { echo "$0: never reached the area select" >&2; exit 1; }
    menus=$(count $'Title\tMain menu') pages=$(count $'Title\tPage')
    xdotool keydown Down && sleep 0.2 && xdotool keyup Down
    press_until z more $'Title\tPage' "$pages"
    if ! logged $'Page;\tdifficulty, then area select'; then press_until x more $'Title\tMain menu' "$menus"; fi
  done
  press_z_until $'Title\tArea select;\tcursor'
  deadline=$((SECONDS + 60))
  until (($(area_cursor) == 1)); do
    ((SECONDS < deadline)) || { echo "$0: the area select's cursor never reached area 2" >&2; exit 1; }
    press_until Right more $'Title\tArea select;\tcursor' "$(count $'Title\tArea select;\tcursor')"
  done
  press_z_until $'StartGame\tNew game'
  wait_for 'stTitle02.png'
fi
# Past the slide-ins and the area's fade from black.
sleep 5
rates="$work/hud/fps"
[[ -f $rates ]] || { echo "$0: Mesa wrote no frame rates (is this Mesa?)" >&2; exit 1; }
first=$(($(wc -l < "$rates") + 1))
sleep "$seconds"
tail -n "+$first" "$rates" | awk -v scene="$scene" -v size="$size" -v threads="${LP_NUM_THREADS:-2}" \
  -v scale="${scale:-auto}" -v samples="${HUD_SAMPLES:-0}" '
  {
    if (samples == 1) printf "%.0f ", $1
    sum += $1; n++; if (n == 1 || $1 < low) low = $1
    if (n > 1) { second = (previous + $1) / 2; if (n == 2 || second < lowSecond) lowSecond = second }
    previous = $1
  }
  END {
    if (samples == 1) printf "\n"
    if (n < 2) { print "too few samples"; exit 1 }
    printf "%s at %s, %s renderer threads, RENDER_SCALE %s: %.1f fps on average, %.1f in the lowest second, %.1f in the lowest half second (%d half-second samples)\n",
           scene, size, threads, scale, sum / n, lowSecond, low, n
  }'
