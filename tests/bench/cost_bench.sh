#!/usr/bin/env bash
# What the game costs a machine while it runs in a window: processor share (in cores' worth, 100% is
# one core), resident memory and frames a second, on the title screen, in the lobby with the rental
# popup open, in the lobby after the design window has shown every design of the placed table, in
# level 1 and in the lobby again after leaving the level, for each renderer path, beside a bare SDL
# window (300 rectangles a frame) on the same paths. Each scene also lists the frames that took
# longer than 33 ms since the scene before it was measured, leaving out the frame that loads a scene
# (from the game's frame log), with the scene each came after. A benchmark to run by hand, not a
# test: the figures depend on the machine.
#
#   tests/bench/cost_bench.sh [auto] [gpu] [software]     (default: all three)
#
# Build first (`source tools/common.sh; build_preset release`). It starts its own Xvfb (DISPLAY_NUM,
# default 14), a local server on a free port, and keeps every file in a fresh temporary folder.
# SECONDS_EACH (default 10) is the length of each measurement; SLOW_DISK_MS (default 0) makes every
# durable write of the game that much slower, as on a slow disk. The game is walked from a first start
# by clicks at 1280x720; a picture of each measured scene is left in OUT (default build/cost_bench)
# to show what was measured.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${BIN:-$ROOT/build/release/bin}
CONTENT=${CONTENT:-$ROOT/build/release/content}
DISPLAY_NUM=${DISPLAY_NUM:-14}
SECONDS_EACH=${SECONDS_EACH:-10}
SLOW_DISK_MS=${SLOW_DISK_MS:-0}
OUT=${OUT:-$ROOT/build/cost_bench}
paths=("$@")
((${#paths[@]})) || paths=(auto gpu software)
for tool in Xvfb xdotool import bc; do
  command -v "$tool" > /dev/null || { echo "cost_bench: needs $tool (xvfb, xdotool, imagemagick, bc)" >&2; exit 1; }
done
for program in gablemoor gablemoor-server bare_window; do
  [[ -x "$BIN/$program" ]] || { echo "cost_bench: $BIN/$program is missing: build first" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$OUT"
export DISPLAY=":$DISPLAY_NUM" SDL_AUDIODRIVER=dummy
# Every program here keeps its folders in the temporary one.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  XDG_CACHE_HOME="$work/home/cache"
mkdir -p "$HOME"

Xvfb "$DISPLAY" -screen 0 1280x720x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done

"$BIN/gablemoor-server" --content "$CONTENT" --db "$work/server.sqlite" --port 0 > "$work/server.log" 2>&1 &
pids+=($!)
server=""
for _ in $(seq 100); do
  server=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.log" | head -1) && [[ -n "$server" ]] && break
  sleep 0.1
done
[[ -n "$server" ]] || { echo "cost_bench: the server did not start" >&2; cat "$work/server.log" >&2; exit 1; }

# measure PID LOG SCENE: processor share and frame rate over SECONDS_EACH, resident size at its end,
# and the slow frames logged since the last measurement (`mark`, a line of the log).
results=()
mark=0
measure() {
  local pid=$1 log=$2 label=$3 tick before after start end lines_before slow
  tick=$(getconf CLK_TCK)
  lines_before=$(wc -l < "$log")
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  start=$(date +%s.%N)
  sleep "$SECONDS_EACH"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  end=$(date +%s.%N)
  local cpu rss fps
  cpu=$(echo "scale=1; 100 * ($after - $before) / $tick / ($end - $start)" | bc)
  rss=$(awk '/VmRSS/ {printf "%d", $2 / 1024}' "/proc/$pid/status")
  fps=$(tail -n +"$((lines_before + 1))" "$log" | grep -o '[0-9.]* fps' |
    awk '{s += $1; n++} END {if (n) printf "%.1f", s / n; else print "none"}')
  # "slow frame 41 ms, 3 after the load of _2_Lobby": the frame that loads a scene (0) is left out.
  slow=$(tail -n +"$((mark + 1))" "$log" | sed -n 's/.*slow frame \([0-9]*\) ms, \([0-9]*\) after the load of \(.*\)/\1 \2 \3/p' |
    awk '$2 > 0 {n++; s = s sep $1 " ms (" $3 " +" $2 ")"; sep = ", "} END {if (n) print n ": " s; else print "none"}')
  mark=$(wc -l < "$log")
  results+=("$(printf '%-13s | %-42s | %-27s | %6s%% | %4s MB | %5s | %s' "$label" "$renderer" "$scene" "$cpu" "$rss" "$fps" "$slow")")
  echo "${results[-1]}"
}

# PACE stretches every wait (a slow path takes longer to open each screen).
PACE=${PACE:-1.5}
click() { xdotool mousemove "$1" "$2" click 1; sleep "$(echo "${3:-1.5} * $PACE" | bc)"; }
shot() { import -window root "$OUT/$1.png"; }

renderer=""
for path in "${paths[@]}"; do
  # A first start for each path, so that each walks the same way.
  rm -rf "$HOME" && mkdir -p "$HOME"
  log="$work/game-$path.log"
  "$BIN/gablemoor" --renderer="$path" --fps-log --window=1280x720 --slow-disk-ms="$SLOW_DISK_MS" --server="$server" \
    --content-server="$server/content/" --common-api="$server/common/api.php" > "$log" 2>&1 &
  game=$!
  pids+=($game)
  for _ in $(seq 100); do grep -q 'first picture' "$log" && break; sleep 0.1; done
  renderer=$(sed -n 's/.*render: drawing with //p' "$log" | head -1)
  sleep 4
  scene="title"; shot "$path-title"; measure "$game" "$log" "game $path"
  click 640 480 8                                     # tap to start: the opening story
  for _ in $(seq 8); do click 1000 300; done          # through the story (a bare wall: no button there)
  click 693 455 3                                     # the first piece of furniture
  xdotool mousemove 527 327 mousedown 1               # drag its design into place
  for x in 560 600 640 680 693; do xdotool mousemove "$x" $((327 + (x - 527) * 148 / 166)); sleep 0.1; done
  xdotool mouseup 1; sleep "$(echo "4 * $PACE" | bc)"
  for _ in $(seq 6); do click 1000 300; done
  click 1012 620 3                                    # keep the design
  for _ in $(seq 5); do click 1000 300; done
  click 918 645 4                                     # the rental fee button
  scene="lobby, rental popup"; shot "$path-lobby"; measure "$game" "$log" "game $path"
  click 640 605 4                                     # claim
  click 800 540 3                                     # the placed table, beside its neighbour's marker
  for x in 540 740 340; do click "$x" 572 2; done     # each design shown in the room, the placed one last
  click 952 525 4                                     # cancel: the table as it was
  scene="lobby, after design window"; shot "$path-lobby-designs"; measure "$game" "$log" "game $path"
  click 640 650 3                                     # play: the level's start popup
  click 640 568 8                                     # play
  scene="level 1"; shot "$path-level"; measure "$game" "$log" "game $path"
  click 1033 560 2                                    # skip the first lesson
  click 52 667 2                                      # pause
  click 519 465 2                                     # give up
  click 640 472 8                                     # leave: back in the lobby
  scene="lobby, after a level"; shot "$path-lobby-return"; measure "$game" "$log" "game $path"
  kill "$game"; wait "$game" 2> /dev/null || true
  mark=0
done

for path in gpu software; do
  log="$work/bare-$path.log"
  "$BIN/bare_window" "$path" > "$log" 2>&1 &
  bare=$!
  pids+=($bare)
  sleep 3
  renderer=$(sed -n 's/^bare: renderer //p' "$log")
  mark=0
  scene="300 rectangles"; measure "$bare" "$log" "bare $path"
  kill "$bare"; wait "$bare" 2> /dev/null || true
done

echo
printf '%-13s | %-42s | %-27s | %7s | %7s | %5s | %s\n' program renderer scene cpu resident fps "frames over 33 ms"
printf '%s\n' "${results[@]}"
echo "pictures of the measured scenes: $OUT"
