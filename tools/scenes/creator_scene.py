"""Scene_PlayerCreation: the character on a little floating island, the name field, the three
colour buttons, the play button and the new-world button beside it with the window of the world
choice, the button back to the menu, the message of a failed first save and the loading screen."""
import math

from . import anims, character, decor, ui
from .common import comp, obj

CREATE = "PlayerCreation/PlayerCreation."
WORLD_CHOICE = "Canvas/UI_WorldChoice/WorldChoiceWindow."
WORLD_CHOICE_PANEL = "Canvas/UI_WorldChoice/UI_Window_WorldChoice/Panel/"
# The sizes the window offers, as the game's world tunables give them.
WORLD_SIZES = [("UI_Button_SizeSmall", "Small", (4200, 1200), "SizeSmall()"),
               ("UI_Button_SizeMedium", "Medium", (6400, 1800), "SizeMedium()"),
               ("UI_Button_SizeLarge", "Large", (8400, 2400), "SizeLarge()")]

CAMERA_EYE = [-1.3, 1.5, -4.6]
LOOK_AT = [-1.3, 0.95, 0]
FIELD_OF_VIEW = 45
MODEL_POSITION = [0, 0.8, 0]
# Half the model's width, arms and turn included, and the room kept beside it to the screen edge.
MODEL_HALF_WIDTH = 0.45
MODEL_MARGIN = 0.1
NAME_FIELD_POS = (0, 200)
CANVAS_MATCH = 0.3
# The widest screen the game supports (32:9), where the model stands nearest the middle.
WIDEST_ASPECT = 32 / 9
# The play button's part of the screen, as a fraction of its height: below the model's feet,
# which stand at about three quarters of the height in a landscape window and higher in an
# upright one, whose wider view draws the model smaller.
PLAY_AREA_TOP = 0.78


def min_horizontal_fov():
    """The camera looks past the model's left, leaving room for the side panel; in a window
    narrower than 16:9 it must still see across to the model's right side, or a phone held
    upright would show the panel and no character."""
    reach = MODEL_POSITION[0] + MODEL_HALF_WIDTH + MODEL_MARGIN - CAMERA_EYE[0]
    depth = MODEL_POSITION[2] - MODEL_HALF_WIDTH - CAMERA_EYE[2]
    return round(2 * math.degrees(math.atan2(reach, depth)), 2)


def model_left_edge():
    """Where the model's left side stands on the widest screen, as a fraction of the width: the
    panel's part of the screen ends before it. The model is nearest the middle there; on narrower
    screens the view narrows and the model moves right."""
    half_height = math.tan(math.radians(FIELD_OF_VIEW / 2))
    left = MODEL_POSITION[0] - MODEL_HALF_WIDTH - CAMERA_EYE[0]
    depth = MODEL_POSITION[2] - MODEL_HALF_WIDTH - CAMERA_EYE[2]
    return 0.5 + 0.5 * (left / depth) / (half_height * WIDEST_ASPECT)


def panel_area_right():
    return round(model_left_edge() - 0.02, 3)


def stage():
    cells = decor.island(2.3, seed=11)
    island = obj("Platform", [], decor.cells_to_objects(cells) + decor.flowers([
        (-1.3, 0.9, "Materials/FlowerYellow"), (1.1, -1.2, "Materials/FlowerRed"), (1.4, 0.7, "Materials/FlowerWhite")]),
        position=[0, -0.5, 0])
    far = [obj(f"FarIsland_{i}", [], decor.cells_to_objects(decor.island(r, seed=20 + i)), position=p,
               scale=[s, s, s], rotation=[0, 25 * i, 0])
           for i, (r, p, s) in enumerate([(2.5, [-12, -2.5, 16], 0.9), (2.0, [9, -3.5, 20], 0.8),
                                          (1.6, [-7, 5, 26], 0.7)])]
    return [island, *far, obj("Clouds", [], decor.clouds(7, 22, 5, seed=9))]


def character_model():
    # Turned a little toward the panel, so the face and one side show.
    return obj("Character", [character.animator()], character.model_parts(), position=MODEL_POSITION,
               rotation=[0, 200, 0])


def name_field(out):
    size = (620, 110)
    field = ui.element("UI_InputField_Name", ui.rt(size, NAME_FIELD_POS, (0.5, 0)), [
        ui.image(colour="#ffffff01"),
        comp("InputField", characterLimit=16,
             textComponent="Canvas/PanelArea/SidePanel/UI_InputField_Name/Text_NameInput",
             placeholder="Canvas/PanelArea/SidePanel/UI_InputField_Name/Placeholder"),
        ui.animator(out, "UI_InputField_Name", [("PlayerNameInputField_InvalidName", anims.clip([
            anims.shake(NAME_FIELD_POS, 26, 0.5),
            anims.flash("Frame", "image.colour", ui.WHITE, "#ff5a5a", 0.7),
        ]))]),
    ], [
        ui.frame(size, "UI/Panel", ui.WHITE, pixel=2),
        ui.element("Text_NameInput", ui.fill((30, 0)), [ui.text("", 52, ui.INK, align="left", fit_down_to=26)]),
        ui.element("Placeholder", ui.fill((30, 0)), [ui.text("Type a name...", 46, "#9aa0b4", bold=False,
                                                               align="left")]),
    ])
    return field


def colour_button(name, caption, op, y, colour):
    return ui.button(name, caption, (620, 112), (0, y), (0.5, 0), [CREATE + op], colour=colour,
                     icon_sprite="UI/Arrow_Right", icon_size=64, caption_size=46)


def side_panel(out):
    # Fitted to the part of the screen left of the model, so that it never covers it.
    return ui.panel("SidePanel", (720, 860), (70, 0), (0, 0.5), colour="#fdf1d8", children=[
        ui.label("Title", "Your character", ui.rt((660, 90), (0, 40), (0.5, 0)), 64, ui.INK, shadow=False),
        ui.label("NameCaption", "Name", ui.rt((620, 50), (0, 140), (0.5, 0)), 38, "#6b5a44", shadow=False,
                 align="left"),
        name_field(out),
        ui.label("ColourCaption", "Colours", ui.rt((620, 50), (0, 350), (0.5, 0)), 38, "#6b5a44", shadow=False,
                 align="left"),
        colour_button("UI_Button_HeadPlus", "Head", "HeadPlus()", 410, ui.BLUE),
        colour_button("UI_Button_UpperBodyPlus", "Upper body", "UpperBodyPlus()", 542, ui.BLUE),
        colour_button("UI_Button_LowerBodyPlus", "Lower body", "LowerBodyPlus()", 674, ui.BLUE),
    ])


def back_button():
    # Top right, clear of the panel and the model: back to the main menu. The pad's focus does
    # not land on it as the creator opens.
    back = ui.button("UI_Button_Back", "Back", (260, 110), (-30, 30), (1, 0), [CREATE + "BackButton()"],
                     colour=ui.ORANGE, icon_sprite="UI/Arrow_Left", icon_size=56, caption_size=46)
    back["components"].append(ui.navigation(focus_on_open=False))
    return back


def saved_message(out):
    """Shown only when the first save fails: the creator then stays, and says why, as the
    world's save window does."""
    # On a dark ground: behind it may stand the character in any colour.
    size = (900, 140)
    return ui.element("UI_Text_Saved", ui.fitted(ui.rt(size, (-80, -250), (1, 1), pivot=(1, 1))), [
        ui.animator(out, "UI_Text_Saved_Creator", [("SaveText_ShowMessage", anims.fade_message(
            images=[("Frame", 0.9)], texts=[("Text", 1.0)], hold=3.0))]),
    ], [
        ui.element("Frame", ui.fill(), [ui.image("UI/Bar", "#1c1e2e00", raycast=False)]),
        ui.label("Text", "", ui.fill(pos=(0, -2)), 42, "#ff736b00", shadow=False),
    ])


def play_buttons():
    """Play and, beside it, the button that opens the world choice: fitted together, so that on a
    narrow screen both shrink and neither covers the other."""
    gap = 28
    play = ui.button("UI_Button_Play", "Play!", (460, 150), (0, 0), (1, 0.5), [CREATE + "Play()"], colour=ui.GREEN,
                     caption_size=70)
    new_world = ui.button("UI_Button_NewWorld", "New world", (400, 150), (0, 0), (0, 0.5), [WORLD_CHOICE + "Open()"],
                          colour=ui.BLUE, caption_size=54)
    return ui.element("PlayButtons", ui.fitted(ui.rt((460 + gap + 400, 150), (-80, -60), (1, 1))), [],
                      [new_world, play])


def seed_field():
    size = (860, 100)
    return ui.element("UI_InputField_Seed", ui.rt(size, (0, 196), (0.5, 0)), [
        ui.image(colour="#ffffff01"),
        comp("InputField", characterLimit=12,
             textComponent=WORLD_CHOICE_PANEL + "UI_InputField_Seed/Text_SeedInput",
             placeholder=WORLD_CHOICE_PANEL + "UI_InputField_Seed/Placeholder"),
    ], [
        ui.frame(size, "UI/Panel", ui.WHITE, pixel=2),
        ui.element("Text_SeedInput", ui.fill((30, 0)), [ui.text("", 50, ui.INK, align="left")]),
        ui.element("Placeholder", ui.fill((30, 0)), [ui.text("Type a number...", 44, "#9aa0b4", bold=False,
                                                               align="left")]),
    ])


def size_button(name, caption, cells, op, x):
    """A size, with its measure in cells; the chosen one stands in a yellow border, drawn beneath
    the button's frame."""
    w, h = cells
    mark = ui.element("Chosen", ui.fill(-12), [ui.image("UI/Button", ui.YELLOW, sliced=True, raycast=False)],
                      active=False)
    return ui.button(name, None, (270, 150), (x, 396), (0.5, 0), [WORLD_CHOICE + op], colour=ui.BLUE, first=[mark],
                     extra=[
                         ui.label("Label", caption, ui.rt((250, 70), (0, 22), (0.5, 0)), 48, ui.WHITE),
                         ui.label("Cells", f"{w} x {h}", ui.rt((250, 50), (0, -20), (0.5, 1)), 32, ui.WHITE, bold=False),
                     ])


def world_choice_window():
    """The window of the world choice, over the whole creator: a seed, a size, and Start."""
    caption = lambda name, text, y: ui.label(name, text, ui.rt((860, 50), (0, y), (0.5, 0)), 38, "#6b5a44",
                                              shadow=False, align="left")
    panel = ui.panel("Panel", (1000, 860), children=[
        ui.label("Title", "New world", ui.rt((900, 90), (0, 36), (0.5, 0)), 66, ui.INK, shadow=False),
        caption("SeedCaption", "Seed", 140),
        seed_field(),
        caption("SizeCaption", "Size", 340),
        *[size_button(name, label, cells, op, x) for (name, label, cells, op), x in zip(WORLD_SIZES, (-300, 0, 300))],
        # Why a seed was refused.
        ui.element("Message", ui.rt((900, 80), (0, 572), (0.5, 0)), [ui.text("", 34, "#c0392b", bold=False, wrap=True)]),
        ui.button("UI_Button_WorldChoiceClose", "Back", (300, 112), (-220, -36), (0.5, 1), [WORLD_CHOICE + "Close()"],
                  colour=ui.GREY, caption_size=44),
        ui.button("UI_Button_WorldStart", "Start!", (380, 112), (190, -36), (0.5, 1), [WORLD_CHOICE + "Start()"],
                  colour=ui.GREEN, caption_size=54),
    ])
    # The dimmed backdrop takes every press, so nothing of the creator beneath can be pressed.
    window = ui.element("UI_Window_WorldChoice", ui.fill(),
                        [ui.image(colour=ui.DIM), ui.navigation(first="UI_Button_WorldStart")], [panel], active=False)
    return ui.element("UI_WorldChoice", ui.fill(), [comp("WorldChoiceWindow")], [window])


def objects(out):
    # Scaled more with the width than the other scenes: on a phone held upright the panel then
    # leaves a strip beside it wide enough for the model.
    canvas = ui.canvas([
        ui.region("PanelArea", (0, 0), (panel_area_right(), 1), [side_panel(out)]),
        ui.region("PlayArea", (panel_area_right(), PLAY_AREA_TOP), (1, 1), [play_buttons()]),
        back_button(),
        world_choice_window(),
        saved_message(out),
        ui.loading_screen(out),
    ], match=CANVAS_MATCH)
    return [
        obj("UI_Locate", [comp("UI_Locate")]),
        obj("PlayerCreation", [comp("PlayerCreation")]),
        obj("Main Camera", [comp("Camera", fieldOfView=FIELD_OF_VIEW, minHorizontalFieldOfView=min_horizontal_fov(),
                                 clearColour=decor.SKY, far=200)], tag="MainCamera",
            position=CAMERA_EYE, rotation=decor.look_rotation(CAMERA_EYE, LOOK_AT)),
        decor.sun(rotation=(38, 28, 0)),
        character_model(),
        *stage(),
        canvas,
    ]


def generate(out):
    out.scene("Scene_PlayerCreation", objects(out))
