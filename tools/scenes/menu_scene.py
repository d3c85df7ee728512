"""Scene_MainMenu: the island backdrop the camera circles, the two menu buttons, the Quit
button of the desktop, the confirm window, the no-save message, the notice of a damaged save,
the consent popup, the advertisement test panel and the loading screen."""
from . import anims, decor, settings_ui, ui
from .common import comp, obj

MENU = "MainMenu/MainMenu."
CONSENT = "UI_Window_Consent/GDPRPopup."
ADS = "AdTestPanel/MainGameScript."

ISLAND_CENTRE = [0, 0, 0]
CAMERA_EYE = [0, 6.5, -25]

# The menu buttons sit side by side along the bottom, in a row that shrinks to fit a narrow
# screen; opening the confirm window slides them off to the right, and "No" brings them back.
BUTTON_SIZE = (500, 140)
BUTTON_ROW = (1080, 140)
NEW_GAME_POS = (-290, 0)
LOAD_GAME_POS = (290, 0)
SHIFT = 1700
QUIT_SIZE = (220, 110)
# Room the title leaves on each side for the corner buttons: the Quit's inset and width, and a gap.
TITLE_MARGIN = 30 + QUIT_SIZE[0] + 20


def backdrop():
    cells = decor.island(4.2, seed=1)
    cells.update(decor.tree((1, 1, 1), height=4))
    for cell, material in {(-2, 1, -1): "Stone Block", (-3, 1, 0): "Stone Block", (-2, 2, -1): "Stone Block",
                           (-1, 1, 2): "Grass Block", (2, 1, -2): "Wood Block"}.items():
        cells[cell] = material
    island = obj("MenuIsland", [], decor.cells_to_objects(cells) + [
        decor.cube("LootBox", (-1, 0.85, -2), "Materials/LootBox", [0.7, 0.7, 0.7]),
        *decor.flowers([(-2.2, 1.3, "Materials/FlowerRed"), (0.3, -2.3, "Materials/FlowerYellow"),
                        (2.6, 0.2, "Materials/FlowerWhite"), (-0.6, 2.9, "Materials/FlowerRed"),
                        (3.1, -1.4, "Materials/FlowerYellow"), (-3.2, -1.6, "Materials/FlowerWhite")]),
    ], position=ISLAND_CENTRE)
    small = [obj(f"SmallIsland_{i}", [], decor.cells_to_objects(decor.island(r, seed=5 + i)), position=p, scale=[s, s, s])
             for i, (r, p, s) in enumerate([(2.4, [28, -4, 30], 1), (2.0, [-36, 0, 14], 0.9), (2.2, [-10, -7, -40], 1),
                                             (1.8, [34, 3, -22], 0.8), (1.6, [-24, 5, 38], 0.8)])]
    return [island, *small, obj("Clouds", [], decor.clouds(11, 55, 9))]


def camera():
    return obj("Main Camera", [
        comp("Camera", fieldOfView=40, clearColour=decor.SKY, far=300),
        comp("MainMenu_Camera", target="MenuIsland"),
    ], tag="MainCamera", position=CAMERA_EYE, rotation=decor.look_rotation(CAMERA_EYE, [0, 2.2, 0]))


def music():
    return obj("MainMenu_Music", [
        comp("MainMenu_Music"),
        comp("AudioSource", clip="Music/MainMenu", loop=True, playOnAwake=True, volume=0.6, music=True),
    ])


def title():
    """Between the corner buttons (Quit and the gear), shrinking to fit a narrow window. As wide
    as the logo's letters, so that it shrinks only when they would not fit."""
    width = 1000
    return ui.element("Title", ui.fitted(ui.rt((width, 260), (0, 60), (0.5, 0)), (TITLE_MARGIN, 0)), [], [
        ui.label("Logo", "BLOCKSIDE", ui.rt((width, 170), (0, 0), (0.5, 0)), 150, ui.YELLOW),
        ui.label("Tagline", "build  -  break  -  loot", ui.rt((width, 60), (0, 180), (0.5, 0)), 44, ui.WHITE),
    ])


def menu_buttons(out):
    right = lambda p: (p[0] + SHIFT, p[1])
    new_game = ui.animator(out, "UI_Button_NewGame", [
        ("Button_NewGame_ShiftRight", anims.slide(NEW_GAME_POS, right(NEW_GAME_POS), 0.45)),
        ("Button_NewGame_ShiftLeft", anims.slide(right(NEW_GAME_POS), NEW_GAME_POS, 0.45)),
    ], press=True)
    load_game = ui.animator(out, "UI_Button_LoadGame", [
        ("Button_LoadGame_ShiftRight", anims.slide(LOAD_GAME_POS, right(LOAD_GAME_POS), 0.5)),
        ("Button_LoadGame_ShiftLeft", anims.slide(right(LOAD_GAME_POS), LOAD_GAME_POS, 0.5)),
        ("Button_LoadGame_Press", anims.press_pulse()),
    ], press=True)
    return ui.element("MenuButtons", ui.fitted(ui.rt(BUTTON_ROW, (0, -70), (0.5, 1)), (ui.FIT_MARGIN, 0)), [], [
        ui.button("UI_Button_NewGame", "New Game", BUTTON_SIZE, NEW_GAME_POS, (0.5, 0.5), [MENU + "NewGameButton()"],
                  colour=ui.GREEN, caption_size=58, anim=new_game),
        ui.button("UI_Button_LoadGame", "Load Game", BUTTON_SIZE, LOAD_GAME_POS, (0.5, 0.5), [MENU + "LoadGameButton()"],
                  colour=ui.ORANGE, caption_size=58, anim=load_game),
    ])


def no_save_message(out):
    # Invisible until its cue, and never in the pointer's way.
    size = (780, 110)
    return ui.element("UI_Text_NoSave", ui.fitted(ui.rt(size, (0, -250), (0.5, 1))), [
        ui.animator(out, "UI_Text_NoSave", [("NoSaveExistsMsg_Open", anims.fade_message(
            images=[("Frame", 1.0)], texts=[("Text", 1.0)], hold=2.0))]),
    ], [
        ui.frame(size, "UI/Slot", "#ffffff00"),
        ui.label("Text", "No saved game yet!", ui.fill(pos=(0, -2)), 46, "#ffffff00", shadow=False),
    ])


def save_notice():
    """What became of the save the game found, when it was not simply loaded (it was damaged,
    so the one before it was loaded): MainMenu writes it in and shows the box, on the first
    visit only. It ignores the pointer, so the menu stays usable under it."""
    # Narrow enough for a phone held upright (about 1080 canvas units across); the longest notice
    # takes three lines there.
    size = (1000, 170)
    box = ui.element("Box", ui.fill(), [ui.image("UI/Bar", "#1c1e2ee6", raycast=False)], [
        ui.label("Text", "", ui.fill((36, 10)), 38, ui.WHITE, shadow=False, bold=False, wrap=True, fit_down_to=28),
    ], active=False)
    return ui.element("UI_Text_SaveNotice", ui.fitted(ui.rt(size, (0, 330), (0.5, 0))), [], [box])


def new_save_window(out):
    size = (980, 500)
    return ui.panel("UI_Window_NewSave", size, components=[
        ui.animator(out, "UI_Window_NewSave", [("ConfirmNewGame_BG_Open", anims.pop_open()),
                                               ("ConfirmNewGame_BG_Close", anims.shrink_close())]),
        # Yes deletes the save: a south press twice over must not.
        ui.navigation(first="UI_Button_No"),
    ], children=[
        ui.label("Question", "Start a new game?", ui.rt((900, 90), (0, 50), (0.5, 0)), 64, ui.INK, shadow=False),
        ui.label("Warning", "Your saved game will be deleted.", ui.rt((900, 60), (0, 150), (0.5, 0)), 40, "#7a5a3a",
                 shadow=False, bold=False),
        ui.button("UI_Button_Yes", "Yes", (340, 130), (-200, -60), (0.5, 1), [MENU + "YesButton()"], colour=ui.RED),
        ui.button("UI_Button_No", "No", (340, 130), (200, -60), (0.5, 1), [MENU + "NoButton()"], colour=ui.GREEN),
    ], scale=[0, 0, 1])


def consent_popup():
    # MainGameScript shows it on a first launch (no consent on record) and hides it otherwise.
    body = ("Blockside is free to play thanks to ads. May we show you ads that match your interests? "
            "You can play either way, and the ads are never in the way of the game.")
    window = ui.panel("Window", (1100, 620), children=[
        ui.label("Title", "Personalised ads?", ui.rt((1000, 90), (0, 50), (0.5, 0)), 66, ui.INK, shadow=False),
        ui.label("Body", body, ui.rt((940, 240), (0, 150), (0.5, 0)), 38, "#4a4f66", shadow=False, bold=False,
                 wrap=True, valign="top", spacing=1.15),
        # No press pulse: the popup is off when the scene unloads, and the engine wakes the
        # components below an inactive object as it tears the scene down; an animator woken
        # then stays on the animation list after it is freed.
        ui.button("UI_Button_ConsentYes", "Yes, please", (420, 130), (-235, -60), (0.5, 1), [CONSENT + "YesButtonPressed()"],
                  colour=ui.GREEN, caption_size=48, press=False),
        ui.button("UI_Button_ConsentNo", "No, thanks", (420, 130), (235, -60), (0.5, 1), [CONSENT + "NoButtonPressed()"],
                  colour=ui.BLUE, caption_size=48, press=False),
    ])
    return ui.element("UI_Window_Consent", ui.fill(), [ui.image(colour=ui.DIM), comp("GDPRPopup")], [window],
                      active=False)


def ad_test_panel():
    """Development aid: a button for every kind of advertisement, shown only in the authoring
    environment. MainGameScript itself stays active everywhere: it shows the consent popup."""
    def b(name, caption, op, colour=ui.BLUE):
        i = len(buttons)
        return ui.button(name, caption, (320, 78), (0, 96 + i * 92), (0.5, 0), [ADS + op], colour=colour,
                         frame_sprite=None, caption_size=30, press=False)
    buttons = []
    for name, caption, op in [("Button_Interstitial", "Interstitial", "InterstitialButtonPressed()"),
                              ("Button_Rewarded", "Rewarded video", "ShowRewardedVideo()"),
                              ("Button_Banner", "Banner", "ShowBanner()"),
                              ("Button_SmartBanner", "Smart banner", "ShowSmartBanner()"),
                              ("Button_HideBanner", "Hide banner", "HideBanner()")]:
        buttons.append(b(name, caption, op))
    panel = ui.element("Panel", ui.fitted(ui.rt((380, 640), (30, 330), (0, 0))), [
        ui.image("UI/Bar", "#1c1e2ecc"), comp("EditorOnly"),
    ], [
        ui.label("Title", "Ad test panel", ui.rt((360, 60), (0, 20), (0.5, 0)), 34, ui.YELLOW, shadow=False),
        *buttons,
        ui.element("Coins", ui.rt((340, 60), (0, 560), (0.5, 0)), [ui.text("Coins: 0", 34, ui.WHITE)]),
    ])
    return ui.element("AdTestPanel", ui.fill(), [
        comp("MainGameScript", GDPRPopup="Canvas/UI_Window_Consent",
             interstitialButton="Canvas/AdTestPanel/Panel/Button_Interstitial",
             rewardedButton="Canvas/AdTestPanel/Panel/Button_Rewarded",
             coinText="Canvas/AdTestPanel/Panel/Coins"),
    ], [panel])


def quit_button():
    # Top left, across from the gear. Only where the game may end itself (an installed desktop
    # game): the main menu hides it on phones and on the web.
    quit = ui.button("UI_Button_Quit", "Quit", QUIT_SIZE, (30, 30), (0, 0), [MENU + "QuitButton()"], colour=ui.RED,
                     caption_size=46)
    # First in reading order, yet never where the pad's focus lands as the menu opens.
    quit["components"].append(ui.navigation(focus_on_open=False))
    return quit


def settings_gear():
    # Top right, clear of the title and the buttons along the bottom.
    return settings_ui.gear_button((-30, 30), (1, 0))


def objects(out):
    canvas = ui.canvas([
        title(),
        menu_buttons(out),
        no_save_message(out),
        save_notice(),
        new_save_window(out),
        ad_test_panel(),
        quit_button(),
        settings_gear(),
        settings_ui.settings_ui(),
        consent_popup(),
        ui.loading_screen(out),
    ])
    return [
        # First: its creation makes the universal object that UI_Locate's creation looks up.
        obj("MainMenu", [comp("MainMenu")]),
        obj("UI_Locate", [comp("UI_Locate")]),
        obj("Application", [comp("Application_TargetFrameRate")]),
        camera(),
        decor.sun(),
        *backdrop(),
        music(),
        canvas,
    ]


def generate(out):
    out.scene("Scene_MainMenu", objects(out))
