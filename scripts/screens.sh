#!/usr/bin/env bash
# Writes a contact sheet of the game's look into a folder (default build/screens), headless: a PNG
# of every screen and of the start of every level, so a change to the look is reviewed by looking.
#   ./scripts/screens.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/build/screens}" && cd "${1:-$root/build/screens}" && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWEBSWING_TESTS=OFF -DWEBSWING_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target webswing
game="$root/build/release/app/webswing"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play NAME TOUCHES [TIME PICTURE]...: one headless run from a fresh save (or the save
# $work/NAME.save.json when it exists), touches given one a line (see README), pictures into $out;
# with $level_template set, that template is played.
play() {
  local name="$1" touches="$2"
  shift 2
  local args=()
  while [ $# -gt 0 ]; do
    args+=(--screenshot "$1" "$out/$2.png")
    shift 2
  done
  mkdir -p "$work/$name"
  [ -f "$work/$name.save.json" ] && cp "$work/$name.save.json" "$work/$name/save.json"
  printf '%b' "$touches" > "$work/$name.touches"
  (cd "$root" && "$game" --headless --data-dir "$work/$name" --input "$work/$name.touches" \
    ${level_template:+--level "$level_template"} --log "$work/$name.log" "${args[@]}" >/dev/null) || { cat "$work/$name.log" >&2; exit 1; }
}

# Touches in pixels from the bottom left of the 1080 x 1920 headless screen.
tap() { awk -v t="$1" -v x="$2" -v y="$3" 'BEGIN { printf "%s press %s %s\\n%s release %s %s\\n", t, x, y, t + 0.1, x, y }'; }
play_button="540 960"; tutorial_close="540 360"; settings_button="920 1780"; shop_button="160 180"
hero_chest="660 802"

# A first session: home, tutorial, level 1, aiming (held), the flight after the shot, the win
# screen, and the next level that its close control opens.
play first "$(tap 11 $play_button)$(tap 13.5 $tutorial_close)14.5 press $hero_chest\n15.4 release $hero_chest\n$(tap 21.5 $tutorial_close)" \
  10.5 home 12.8 tutorial 15.2 level-1-aiming 15.6 level-1-flight 19.5 win 23.5 next-level
play settings "$(tap 11 $settings_button)" 12 settings

# The start of every level from a save that has reached it.
for template in "$root"/assets/Levels/Level*.json; do
  level="$(basename "$template" .json)"
  level="${level#Level}"
  printf '{"gameData": {"CloseTutorial": true, "CurrentLevelId": %s, "Coins": 1000}}\n' "$level" > "$work/level-$level.save.json"
  play "level-$level" "$(tap 11 $play_button)" 12.5 "level-$level"
done

# The lose screen: the scripted loss to the baton fighter on its test level, before its retry.
level_template="Tests/Levels/Baton" play lose "$(grep -v '^#' "$root/scenarios/baton-lose.txt")" 1300f lose
echo "Pictures in $out:"
ls "$out"
