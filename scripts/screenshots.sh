#!/usr/bin/env bash
# Takes README's screenshots with the game itself, in a virtual display:
# the main menu, the character creator and the world, into docs/screenshots/.
# Usage: scripts/screenshots.sh [path/to/blockside]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/app/blockside}"
out=docs/screenshots
data="$(mktemp -d)"
script="$(mktemp)"
trap 'rm -rf "$data" "$script"' EXIT
mkdir -p "$out"
cat > "$script" <<SCRIPT
frames 30
press UI_Button_ConsentYes
seconds 1
screenshot $out/main_menu.png
press UI_Button_NewGame
seconds 2
press UI_InputField_Name
type Ann
press UI_Button_HeadPlus
press UI_Button_UpperBodyPlus
press UI_Button_UpperBodyPlus
press UI_Button_LowerBodyPlus
seconds 1
screenshot $out/creator.png
press UI_Button_Play
seconds 2.5
key down D
seconds 3.4
key up D
seconds 1.5
screenshot $out/world.png
SCRIPT
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --width 1280 --height 720 --script "$script"
echo "screenshots in $out"
