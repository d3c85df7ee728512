#!/usr/bin/env bash
# Takes README's screenshots with the game itself, in a virtual display:
# the main menu, the character creator, the world, a loot box, the inventory and a block
# breaking, into docs/screenshots/.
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
seconds 2.3
key up D
seconds 1.5
screenshot $out/world.png
key down D
seconds 1
key up D
seconds 0.8
screenshot $out/loot_box.png
press UI_Button_Loot1
press UI_Button_Loot2
press UI_Button_Loot3
seconds 0.5
key down A
seconds 0.6
key up A
seconds 0.5
press UI_Button_Inventory
seconds 0.6
press UI_Slot_3
press UI_Button_Use
press UI_Slot_2
seconds 0.8
screenshot $out/inventory.png
press UI_Button_InventoryClose
seconds 0.6
click-world 26 25 0
seconds 0.4
press UI_Button_DestroyBlock
seconds 0.45
screenshot $out/block_building.png
SCRIPT
# Seed 1: the loot box by the spawn point holds a chest plate, leaves and a sword.
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --width 1280 --height 720 --seed 1 --script "$script"
echo "screenshots in $out"
