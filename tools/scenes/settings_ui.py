"""The settings window and its gear button, the same in every scene that has them: music and
effects volume, UI size, the keys to walk and jump, fullscreen. The element named "UI_Settings"
holds both and carries the Settings_Window component that works them."""
from . import ui
from .common import comp

WINDOW = "Canvas/UI_Settings/Settings_Window."
SIZE = (1240, 1000)
LABEL_X = 60      # left edge of the row labels, from the panel's left
CONTROL_X = 420   # left edge of the controls
ROW_TOP = 150
ROW_STEP = 92
GEAR = "\u2699"
CHECK = "\u2713"


def _row_label(name, caption, row):
    return ui.label(name, caption, ui.rt((340, 70), (LABEL_X, ROW_TOP + row * ROW_STEP), (0, 0)), 40, ui.INK,
                    shadow=False, align="left")


def _slider(name, row, low, high, value, op):
    """A track the pointer drags along, its fill, a handle, and the value in percent beside it."""
    track = ui.element(name, ui.rt((560, 44), (CONTROL_X, ROW_TOP + row * ROW_STEP + 13), (0, 0)), [
        ui.image("UI/Bar", "#3a3f58"),
        comp("Slider", minValue=low, maxValue=high, value=value, wholeNumbers=True, keyStep=5,
             onValueChanged=[WINDOW + op]),
    ], [
        ui.element("Fill", ui.fill(6), [ui.image("UI/Bar", ui.GREEN, raycast=False, filled=True, fill_amount=1)]),
        ui.element("Handle", ui.rt((34, 74), anchor=(1, 0.5), pivot=(0.5, 0.5)), [ui.image("UI/Button", ui.WHITE, raycast=False)]),
        ui.element("Value", ui.rt((150, 60), (24, 0), (1, 0.5), pivot=(0, 0.5)),
                   [ui.text(f"{value} %", 38, ui.INK, align="left")]),
    ])
    return track


def _bind_button(name, row, key, op):
    key_label = ui.element("Key", ui.fill(pos=(0, -4)), [ui.text(key, 42, ui.WHITE)])
    return ui.button(name, None, (300, 80), (CONTROL_X, ROW_TOP + row * ROW_STEP), (0, 0), [WINDOW + op],
                     colour=ui.BLUE, frame_sprite=None, press=False, extra=[key_label])


def _fullscreen_toggle(row):
    y = ROW_TOP + row * ROW_STEP
    return ui.element("UI_Toggle_Fullscreen", ui.rt((380, 80), (CONTROL_X + 360, y), (0, 0)), [
        ui.image(colour="#ffffff01"),
        comp("Toggle", isOn=False, onValueChanged=[WINDOW + "FullscreenChanged()"]),
    ], [
        ui.element("Box", ui.rt((72, 72), (0, 0), (0, 0.5)), [ui.image("UI/Slot", ui.WHITE, raycast=False, sliced=True)]),
        # The toggle shows its own child of this name, over the box.
        ui.element("Checkmark", ui.rt((72, 72), (0, 0), (0, 0.5)), [ui.text(CHECK, 60, ui.GREEN)], active=False),
        ui.element("Caption", ui.rt((290, 70), (90, 0), (0, 0.5), pivot=(0, 0.5)),
                   [ui.text("Fullscreen", 40, ui.INK, align="left")]),
    ])


def window():
    rows = [
        _row_label("MusicLabel", "Music", 0), _slider("UI_Slider_Music", 0, 0, 100, 100, "MusicChanged()"),
        _row_label("EffectsLabel", "Effects", 1), _slider("UI_Slider_Effects", 1, 0, 100, 100, "EffectsChanged()"),
        _row_label("UiScaleLabel", "UI size", 2), _slider("UI_Slider_UiScale", 2, 75, 150, 100, "UiScaleChanged()"),
        _row_label("LeftLabel", "Walk left", 3), _bind_button("UI_Button_Bind_Left", 3, "A", "BindLeft()"),
        _row_label("RightLabel", "Walk right", 4), _bind_button("UI_Button_Bind_Right", 4, "D", "BindRight()"),
        _row_label("JumpLabel", "Jump", 5), _bind_button("UI_Button_Bind_Jump", 5, "Space", "BindJump()"),
        ui.button("UI_Button_Bind_Reset", "Default keys", (320, 80), (LABEL_X, ROW_TOP + 6 * ROW_STEP), (0, 0),
                  [WINDOW + "ResetBindings()"], colour=ui.ORANGE, frame_sprite=None, press=False, caption_size=34),
        _fullscreen_toggle(6),
    ]
    panel = ui.panel("Panel", SIZE, children=[
        ui.label("Title", "Settings", ui.rt((900, 90), (0, 36), (0.5, 0)), 66, ui.INK, shadow=False),
        *rows,
        ui.element("Message", ui.rt((1120, 56), (0, ROW_TOP + 7 * ROW_STEP - 4), (0.5, 0)),
                   [ui.text("", 34, "#6b5a44", bold=False)]),
        ui.button("UI_Button_SettingsClose", "Done", (320, 104), (0, -28), (0.5, 1), [WINDOW + "Close()"],
                  colour=ui.GREEN, press=False),
    ])
    return ui.element("UI_Window_Settings", ui.fill(), [ui.image(colour=ui.DIM)], [panel], active=False)


def gear_button(pos, anchor, size=(128, 128)):
    """The round-cornered square that opens the window, with a gear drawn by the font."""
    glyph = ui.element("Glyph", ui.fill(pos=(0, -4)), [ui.text(GEAR, round(size[1] * 0.62), ui.WHITE)])
    return ui.element("UI_Button_Settings", ui.rt(size, pos, anchor), [
        ui.image("UI/Button", "#7a84a6"),
        comp("Button", onClick=[WINDOW + "Open()"]),
        # A corner's aid: a screen that opens gives the pad's focus to its own first element.
        ui.navigation(focus_on_open=False),
    ], [glyph])


def settings_ui():
    """The element every scene's canvas holds: the window above all but the loading screen (the
    element goes just before it). The gear goes among the scene's buttons, so that the scene's
    own windows cover it as they cover those."""
    return ui.element("UI_Settings", ui.fill(), [comp("Settings_Window")], [window()])
