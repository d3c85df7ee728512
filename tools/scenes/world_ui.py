"""The world's user interface, laid out as a phone game's: the player card with the health bar
top left (a phone's pause button under it), save and inventory top right, move buttons bottom
left, jump bottom right, and the windows (inventory, save, loot, block actions, game over, the
pause) that open over the play field.

Every element the game finds by name is active when the scene is made; closed windows and
quiet messages are hidden by a zero scale or a zero alpha, so that none of their buttons can be
pressed before the cue that opens them.
"""
from . import anims, pause_ui, settings_ui, ui
from .common import comp, obj

CHARACTER = "Character/"
PLAYER = CHARACTER + "Player_Controller."
INVENTORY = CHARACTER + "Inventory."
BLOCKS = CHARACTER + "Player_BlockManipulation."
SAVE = "SaveButton/SaveButton."
LOOT = CHARACTER + "LootSystem."

CARD = "#34395a"
BAR_BACK = "#1a1c28"
HEALTH = "#ff4d5e"
SLOT_COUNT = 27  # the save keeps exactly this many
SLOT = 96
# The smallest the card's name shrinks to: sixteen of the widest letter still fit its label.
NAME_MIN_SIZE = 20
SLOT_STEP = 108
# How far the selected slot's ring reaches out from the slot: as thick as the ring (three sprite
# pixels), so that it lies round the slot, clear of its number, within the gap to the next.
RING = 9
EQUIPMENT_SIZE = 128
# The slot sprite's size and its frame's width, in sprite pixels.
SLOT_SPRITE = 32
SLOT_BORDER = ui.SLICES["UI/Slot"]


# Heads-up display ---------------------------------------------------------------------------

def player_card(out):
    bar_pos = (118, 84)
    bar_size = (372, 44)
    health = ui.element("UI_HealthBar", ui.rt(bar_size, bar_pos, (0, 0)), [
        ui.image("UI/Bar", BAR_BACK, raycast=False),
        ui.animator(out, "UI_HealthBar", [
            ("HealthBar_Deduct", anims.clip([
                anims.shake(bar_pos, 14, 0.4),
                anims.flash("Fill", "image.colour", HEALTH, "#ffffff", 0.45),
                anims.track("", "localScale", [(0, [1, 1, 1]), (0.08, [1.04, 0.8, 1]), (0.3, [1, 1, 1])], "ease"),
            ])),
            ("HealthBar_Add", anims.clip([
                anims.flash("Fill", "image.colour", HEALTH, "#7dff8a", 0.8),
                anims.track("", "localScale", [(0, [1, 1, 1]), (0.15, [1.08, 1.25, 1]), (0.45, [1, 1, 1])], "ease"),
            ])),
        ]),
    ], [
        # Child 0: the fill the health system drives.
        ui.element("Fill", ui.fill(5), [ui.image("UI/Bar", HEALTH, raycast=False, filled=True, fill_amount=1)]),
        ui.element("Shine", ui.rt((0, 7), (0, 8), (0, 0), amin=(0, 0), amax=(1, 0), pivot=(0.5, 0)),
                   [ui.image("UI/Bar", "#ffffff40", raycast=False)]),
    ])
    return ui.element("PlayerCard", ui.fitted(ui.rt((530, 160), (28, 24), (0, 0))), [], [
        ui.frame((530, 160), "UI/Panel", CARD),
        ui.icon("Heart", "UI/Heart", (84, 84), (22, 64), (0, 0)),
        ui.element("UI_Text_CharacterName", ui.rt((380, 56), (120, 22), (0, 0)),
                   [ui.text("", 42, ui.WHITE, align="left", fit_down_to=NAME_MIN_SIZE)]),
        health,
    ])


def square_button(name, sprite, size, pos, anchor, colour, on_click=(), anim=None, icon_scale=0.6,
                  caption=None, interactable=None, press=True, trigger=None, glyph=None):
    """A square pixel-art button: the 32-pixel sprite scales evenly, so it is the button's own
    image and shows the dimmed tint when the button is not interactable."""
    components = [ui.image("UI/Button", colour)]
    if trigger is None:
        b = comp("Button", onClick=list(on_click))
        if interactable is not None:
            b["interactable"] = interactable
        components.append(b)
    else:
        components.append(trigger)
    if anim:
        components.append(anim)
    elif press:
        components.append(comp("Animator", controller=ui.PRESS_CONTROLLER))
    if press:
        components.append(comp("Button_PressAnimation"))
    children = []
    w = size[0]
    if sprite:
        isz = w * icon_scale
        children.append(ui.icon("Icon", sprite, (isz, isz), (0, -w * 0.06 if caption else -4)))
    if glyph:
        children.append(ui.label("Glyph", glyph, ui.rt((w, w * 0.7), (0, -w * 0.08 if caption else -4)), w * 0.45,
                                 ui.WHITE))
    if caption:
        children.append(ui.label("Caption", caption, ui.rt((w, 40), (0, -10), (0.5, 1)), 28, ui.WHITE))
    return ui.element(name, ui.rt(size, pos, anchor), components, children)


def top_right_buttons(out):
    """Save, inventory and the settings gear in a row in the top-right corner, the row shrunk to
    fit its half of the screen."""
    inv_pos = (-30, 30)
    inventory = square_button("UI_Button_Inventory", "UI/Icon_Inventory", (128, 128), inv_pos, (1, 0), ui.ORANGE,
                              [INVENTORY + "InventoryButton()"], anim=ui.animator(out, "UI_Button_Inventory", [
                                  ("InventoryButton_Close", anims.slide(inv_pos, (inv_pos[0] + 260, inv_pos[1]), 0.3)),
                                  ("InventoryButton_Open", anims.slide((inv_pos[0] + 260, inv_pos[1]), inv_pos, 0.3)),
                              ], press=True))
    save = square_button("UI_Button_Save", "UI/Icon_Save", (128, 128), (-178, 30), (1, 0), ui.BLUE,
                         [SAVE + "SaveMenu()"])
    # Part of the play screen: showing, they leave the pad's south button to the jump.
    for button in (save, inventory):
        button["components"].append(ui.navigation(focus_on_open=False))
    # Top right, left of the save and inventory buttons.
    gear = settings_ui.gear_button((-326, 30), (1, 0))
    # From the screen's right edge to the gear's left: the inventory button slides off past its
    # right end.
    row = ui.element("TopRightButtons", ui.fitted(ui.rt((326 + 128, 158), (0, 0), (1, 0)), 0), [], [save, inventory, gear])
    return ui.region("HudRight", (0.5, 0), (1, 1), [row])


def move_buttons(out):
    """The on-screen controls: hold to walk, tap to jump. Phones only: the creation data step
    switches them off elsewhere."""
    def control(name, sprite, size, pos, anchor, down, up, cue):
        hidden = (pos[0], pos[1] + 320)
        trigger = comp("EventTrigger", onPointerDown=[PLAYER + down], onPointerUp=[PLAYER + up] if up else [])
        anim = ui.animator(out, name, [
            (cue + "_Close", anims.slide(pos, hidden, 0.3)),
            (cue + "_Open", anims.slide(hidden, pos, 0.3)),
        ], press=True)
        return square_button(name, sprite, size, pos, anchor, "#ffffffb0", anim=anim, trigger=trigger, icon_scale=0.55)
    return [
        control("UI_Button_MoveLeft", "UI/Arrow_Left", (176, 176), (40, -40), (0, 1),
                "MoveLeftButtonDown()", "MoveLeftButtonUp()", "MoveLeftButton"),
        control("UI_Button_MoveRight", "UI/Arrow_Right", (176, 176), (244, -40), (0, 1),
                "MoveRightButtonDown()", "MoveRightButtonUp()", "MoveRightButton"),
        control("UI_Button_Jump", "UI/Arrow_Up", (200, 200), (-40, -40), (1, 1), "JumpButtonDown()", None, "JumpButton"),
    ]


def progress_bar():
    # Shown only while a block breaks (the block component hides it otherwise): the bar fills as
    # the block gives way.
    return ui.element("UI_ProgressBar_BG", ui.rt((300, 34), (0, -175)), [ui.image("UI/Bar", "#1a1c2899", raycast=False)], [
        ui.element("UI_ProgressBar_MG", ui.fill(5), [ui.image("UI/Bar", ui.YELLOW, raycast=False, filled=True, fill_amount=0)]),
    ])


def saved_message(out):
    # Room for two lines: a failed save says why under its first line.
    size = (780, 140)
    return ui.element("UI_Text_Saved", ui.fitted(ui.rt(size, (0, 290), (0.5, 0))), [
        ui.animator(out, "UI_Text_Saved", [("SaveText_ShowMessage", anims.fade_message(
            images=[("Frame", 1.0)], texts=[("Text", 1.0)], hold=1.6))]),
    ], [
        ui.frame(size, "UI/Slot", "#ffffff00"),
        ui.label("Text", "Game saved!", ui.fill(pos=(0, -2)), 42, "#8dff8d00", shadow=False),
    ])


# Windows ------------------------------------------------------------------------------------

def window_cues(out, name, open_cue, close_cue):
    return ui.animator(out, name, [(open_cue, anims.pop_open()), (close_cue, anims.shrink_close())])


def save_window(out):
    return ui.panel("UI_SaveWindow", (900, 460), components=[
        window_cues(out, "UI_SaveWindow", "SaveWindow_Open", "SaveWindow_Close"),
    ], children=[
        ui.label("Question", "Save your game?", ui.rt((820, 90), (0, 50), (0.5, 0)), 62, ui.INK, shadow=False),
        ui.label("Detail", "Your place, health and items are kept.", ui.rt((820, 60), (0, 145), (0.5, 0)), 38,
                 "#7a5a3a", shadow=False, bold=False),
        ui.button("UI_Button_SaveYes", "Save", (330, 124), (-190, -56), (0.5, 1), [SAVE + "YesButton()"],
                  colour=ui.GREEN),
        ui.button("UI_Button_SaveNo", "Cancel", (330, 124), (190, -56), (0.5, 1), [SAVE + "NoButton()"],
                  colour=ui.RED),
    ], scale=[0, 0, 1])


def loot_window(out):
    size = (760, 290)
    buttons = []
    for k in range(5):
        name = f"UI_Button_Loot{k + 1}"
        anim = ui.animator(out, "UI_Button_Loot", [
            # Where the button comes back on (LootSystem shows it again), it is whole again.
            ("LootButton_Idle", anims.hold("localScale", [1, 1, 1])),
            ("LootButton_Shrink", anims.clip([
                anims.track("", "localScale", [(0, [1, 1, 1]), (0.08, [1.12, 1.12, 1]), (0.3, [0, 0, 1])], "ease"),
                anims.track("", "active", [(0.3, False)]),
            ])),
        ], default="LootButton_Idle")
        b = ui.element(name, ui.rt((128, 128), (-280 + 140 * k, 40)), [
            ui.image("UI/Button", "#ffe7a8"), comp("Button", onClick=[f"{LOOT}LootButton{k + 1}()"]), anim,
        ], [
            # Child 0: the item's icon; child 1 under it: how many the button hands out.
            ui.element("Icon", ui.rt((76, 76), (0, -12)), [ui.image("UI/Icon_NoSelection", raycast=False, aspect=True)]),
            ui.element("Amount", ui.rt((120, 36), (0, -6), (0.5, 1)), [ui.text("", 30, ui.INK, valign="bottom")]),
        ])
        buttons.append(b)
    return ui.panel("UI_LootWindow", size, (0, 28), (0.5, 0), colour=CARD, components=[
        ui.animator(out, "UI_LootWindow", [("LootWindow_Enlarge", anims.pop_open(0.4)),
                                           ("LootWindow_Shrink", anims.shrink_close(0.3))]),
        # It opens as the character walks into a box: the pad keeps walking and jumping.
        ui.navigation(focus_on_open=False),
    ], children=[
        # Children 0 and 1 are the frame and the title; the loot buttons follow at 2 to 6.
        ui.label("Title", "Loot box  -  tap to take", ui.rt((700, 60), (0, 24), (0.5, 0)), 38, ui.YELLOW),
        *buttons,
    ], scale=[0, 0, 1])


def block_window(out):
    size = (620, 230)
    def action(name, sprite, caption, x, colour, op, glyph=None):
        # The block component makes create and destroy usable for the selected block.
        return square_button(name, sprite, (160, 160), (x, -26), (0.5, 1), colour, [BLOCKS + op], caption=caption,
                             icon_scale=0.5, interactable=False if name != "UI_Button_ExitBlockManipulation" else None,
                             glyph=glyph)
    return ui.panel("UI_BlockManipulationWindow", size, (0, -36), (0.5, 1), colour=CARD, components=[
        window_cues(out, "UI_BlockManipulationWindow", "BlockManipulation_Open", "BlockManipulation_Close"),
        ui.navigation(focus_on_open=False),
    ], children=[
        action("UI_Button_CreateBlock", "Grass Block", "Build", -195, ui.GREEN, "CreateButton()"),
        action("UI_Button_DestroyBlock", "Stone Block", "Break", 0, ui.ORANGE, "DestroyButton()"),
        action("UI_Button_ExitBlockManipulation", None, "Close", 195, ui.RED, "ExitButton()", glyph="X"),
    ], scale=[0, 0, 1])


def slot_path(i):
    """The inventory's reference to slot element i (from 0)."""
    return f"Canvas/UI_InventoryWindow/UI_Slot_{i + 1}"


def amount_rect(size):
    """A stack's count in the bottom-right corner of its slot, inside the slot's frame (the
    sprite's border, scaled with it) and clear of the bevel beneath."""
    border = size * SLOT_BORDER / SLOT_SPRITE
    inner = size - 2 * border
    return ui.rt((inner, 44), (-border - 3, -border + 4), (1, 1))


def slot(i, x, y):
    return ui.element(f"UI_Slot_{i + 1}", ui.rt((SLOT, SLOT), (x, y), (0, 0)), [
        ui.image("UI/Slot"), comp("Button", onClick=[f"{INVENTORY}SlotPress({i})"]),
        comp("Animator", controller=ui.PRESS_CONTROLLER), comp("Button_PressAnimation"),
    ], [
        # Child 0 the icon, child 1 the amount: the inventory switches both on for a held item.
        ui.element("Icon", ui.rt((70, 70)), [ui.image(raycast=False, aspect=True, enabled=False)]),
        ui.element("Amount", amount_rect(SLOT), [ui.text("", 28, ui.WHITE, align="right", valign="bottom", enabled=False)]),
        # Round the slot, in the gap to its neighbours: the inventory switches it on for the
        # selected slot.
        obj("Selected", [ui.rt(((SLOT + 2 * RING) / ui.PIXEL,) * 2),
                         ui.image("UI/Slot_Selected", ui.YELLOW, raycast=False, sliced=True, enabled=False)],
            scale=[ui.PIXEL, ui.PIXEL, 1]),
    ])


EQUIPMENT = [("UI_Button_HeadItem", "Head", "RemoveHeadItem"), ("UI_Button_TorsoItem", "Torso", "RemoveTorsoItem"),
             ("UI_Button_RightHandItem", "Right hand", "RemoveRightHandItem"),
             ("UI_Button_LeftHandItem", "Left hand", "RemoveLeftHandItem"),
             ("UI_Button_BlockItem", "Blocks", "RemoveBlockItem")]


def equipment_button(name, caption, op, y):
    return ui.element(name, ui.rt((EQUIPMENT_SIZE, EQUIPMENT_SIZE), (36, y), (0, 0)), [
        ui.image("UI/Slot"), comp("Button", onClick=[INVENTORY + op + "()"]),
        comp("Animator", controller=ui.PRESS_CONTROLLER), comp("Button_PressAnimation"),
    ], [
        ui.element("Icon", ui.rt((92, 92)), [ui.image(raycast=False, aspect=True, enabled=False)]),
        ui.element("Amount", amount_rect(EQUIPMENT_SIZE), [ui.text("", 32, ui.WHITE, align="right", valign="bottom",
                                                                  enabled=False)]),
        ui.label("Caption", caption, ui.rt((170, 34), (0, 132), (0.5, 0)), 26, "#6b5a44", shadow=False),
    ])


def inventory_window(out):
    size = (1200, 1010)
    grid_x, grid_y = 204, 130
    slots = [slot(i, grid_x + (i % 9) * SLOT_STEP, grid_y + (i // 9) * SLOT_STEP) for i in range(SLOT_COUNT)]
    tip_y = grid_y + 3 * SLOT_STEP + 24
    tooltip = ui.element("Tooltip", ui.rt((960, 340), (grid_x, tip_y), (0, 0)), [], [
        ui.frame((960, 340), "UI/Panel", "#f1dcb0", pixel=2),
        ui.element("UI_Image_TooltipIcon", ui.rt((150, 150), (30, 30), (0, 0)),
                   [ui.image("UI/Icon_NoSelection", raycast=False, aspect=True)]),
        ui.element("UI_Text_TooltipName", ui.rt((740, 64), (200, 26), (0, 0)),
                   [ui.text("Null", 48, ui.INK, align="left")]),
        ui.element("UI_Text_TooltipDescription", ui.rt((730, 170), (200, 96), (0, 0)),
                   [ui.text("Please make a selection from the inventory above.", 32, "#4a4f66", bold=False, align="left",
                            valign="top", wrap=True, spacing=1.1)]),
        ui.element("UI_Image_DestroyRatingIcon", ui.rt((64, 64), (44, 226), (0, 0)),
                   [ui.image("Sword", raycast=False, aspect=True)], [
                       # Child 0: the rating of the tool in the right hand.
                       ui.element("Rating", ui.rt((90, 64), (72, 0), (0, 0.5), pivot=(0, 0.5)),
                                  [ui.text("0", 44, ui.INK, align="left")]),
                   ]),
    ])
    equipment = [equipment_button(name, caption, op, 112 + i * 170) for i, (name, caption, op) in enumerate(EQUIPMENT)]
    return ui.panel("UI_InventoryWindow", size, (-36, 16), (1, 0.5), components=[
        window_cues(out, "UI_InventoryWindow", "InventoryWindow_Open", "InventoryWindow_Close"),
        # The slots before the close button, which reads first.
        ui.navigation(first="UI_Slot_1"),
    ], children=[
        ui.label("Title", "Inventory", ui.rt((600, 80), (grid_x, 30), (0, 0)), 60, ui.INK, shadow=False, align="left"),
        ui.button("UI_Button_InventoryClose", "X", (100, 100), (-28, 24), (1, 0), [INVENTORY + "CloseButton()"],
                  colour=ui.RED, caption_size=54),
        *equipment,
        *slots,
        tooltip,
        ui.button("UI_Button_Use", "Use", (260, 104), (-330, -34), (1, 1), [INVENTORY + "UseItem()"], colour=ui.GREEN),
        ui.button("UI_Button_Delete", "Delete", (260, 104), (-40, -34), (1, 1), [INVENTORY + "DeleteItem()"],
                  colour=ui.RED),
    ], scale=[0, 0, 1])


def game_over(out):
    background = ui.element("UI_Image_GameOverBackground", ui.fill(), [
        # It starts catching the pointer when the character dies.
        ui.image(colour="#2a050800", raycast=False),
        ui.animator(out, "UI_Image_GameOverBackground", [("GameOverScreen_Alpha", anims.fade_to(0.78, 1.0))]),
    ])
    size = (920, 520)
    pressable = lambda name: ui.animator(out, name, [("Button_Press", anims.press_pulse())])
    window = ui.element("UI_GameOverWindow", ui.fitted(ui.rt(size, (0, 0))), [
        ui.image(colour="#00000000"),
        ui.animator(out, "UI_GameOverWindow", [("GameOver_Open", anims.clip([anims.track(
            "", "localScale", [(0, [0, 0, 1]), (0.6, [0, 0, 1]), (0.95, [1.06, 1.06, 1]), (1.1, [1, 1, 1])], "ease")]))]),
    ], [
        # Child 0 holds the title (and the frame beneath it); 1 and 2 are the two buttons.
        ui.element("Title", ui.fill(), [], [
            ui.frame(size, "UI/Panel", ui.CREAM),
            ui.label("Text", "GAME OVER", ui.rt((860, 120), (0, 46), (0.5, 0)), 96, ui.RED),
        ]),
        ui.button("UI_Button_Respawn", "Respawn", (380, 130), (-210, -60), (0.5, 1), colour=ui.GREEN, press=False,
                  on_click=["GameOver/GameOver.RespawnButton()"], anim=pressable("UI_Button_Respawn")),
        ui.button("UI_Button_Exit", "Main menu", (380, 130), (210, -60), (0.5, 1), colour=ui.ORANGE, press=False,
                  on_click=["GameOver/GameOver.ExitButton()"], anim=pressable("UI_Button_Exit")),
        ui.label("Message", "Back to your last save, or off to the menu?", ui.rt((840, 60), (0, 186), (0.5, 0)), 38,
                 "#6b5a44", shadow=False, bold=False),
    ], scale=[0, 0, 1])
    return [background, window]


def pause_button():
    # Under the player card, where a phone held upright still has room.
    return pause_ui.pause_button((28, 204), (0, 0))


def canvas(out):
    return ui.canvas([
        # The card and the buttons each keep to their half of the top, so neither covers the other.
        ui.region("HudLeft", (0, 0), (0.5, 1), [player_card(out)]),
        progress_bar(),
        top_right_buttons(out),
        pause_button(),
        *move_buttons(out),
        loot_window(out),
        block_window(out),
        inventory_window(out),
        save_window(out),
        # Over the windows: a save made with the inventory open says so above it.
        saved_message(out),
        *game_over(out),
        pause_ui.pause_ui(out),
        settings_ui.settings_ui(),
        ui.loading_screen(out),
    ])
