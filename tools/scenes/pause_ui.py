"""The world's pause: the pause window (Resume, Settings, Quit to main menu) and the question
quitting asks (save first, or not), both on the element "UI_Pause" that carries the PauseMenu
component, and the pause button a phone shows among the world's buttons. Escape and the pad's
start open the window on every platform.

The windows are switched on and off as the settings window is; each panel pops open as it comes
on. The world stands still behind them, while the UI animates on."""
from . import anims, ui
from .common import comp

PAUSE = "Canvas/UI_Pause/PauseMenu."
BUTTON = (560, 120)
STEP = 150


def _panel(out, name, size, children):
    """The framed panel of a window, popping open each time the window comes on."""
    return ui.panel("Panel", size, components=[
        ui.animator(out, name, [(name + "_Open", anims.pop_open())], default=name + "_Open"),
    ], children=children, scale=[0, 0, 1])


def _window(name, panel):
    # The dimmed backdrop takes every press, so nothing of the world beneath can be pressed.
    return ui.element(name, ui.fill(), [ui.image(colour=ui.DIM)], [panel], active=False)


def pause_window(out):
    top = 150
    buttons = [
        ui.button("UI_Button_PauseResume", "Resume", BUTTON, (0, top), (0.5, 0), [PAUSE + "Resume()"], colour=ui.GREEN),
        ui.button("UI_Button_PauseSettings", "Settings", BUTTON, (0, top + STEP), (0.5, 0), [PAUSE + "OpenSettings()"],
                  colour=ui.BLUE),
        ui.button("UI_Button_PauseQuit", "Quit to main menu", BUTTON, (0, top + 2 * STEP), (0.5, 0), [PAUSE + "Quit()"],
                  colour=ui.ORANGE, caption_size=44),
    ]
    return _window("UI_Window_Pause", _panel(out, "UI_Window_Pause", (720, 640), [
        ui.label("Title", "Paused", ui.rt((640, 100), (0, 34), (0.5, 0)), 72, ui.INK, shadow=False),
        *buttons,
    ]))


def quit_window(out):
    size = (980, 590)
    return _window("UI_Window_QuitSave", _panel(out, "UI_Window_QuitSave", size, [
        ui.label("Question", "Save before you quit?", ui.rt((900, 90), (0, 46), (0.5, 0)), 62, ui.INK, shadow=False),
        ui.label("Detail", "What you did since your last save is lost if you don't.", ui.rt((900, 60), (0, 142), (0.5, 0)),
                 34, "#7a5a3a", shadow=False, bold=False),
        ui.button("UI_Button_QuitSave", "Save and quit", (410, 124), (-225, 236), (0.5, 0), [PAUSE + "QuitSave()"],
                  colour=ui.GREEN, caption_size=46),
        ui.button("UI_Button_QuitNoSave", "Don't save", (410, 124), (225, 236), (0.5, 0), [PAUSE + "QuitNoSave()"],
                  colour=ui.RED, caption_size=46),
        # Why a save before quitting failed: the player stays, and may quit without saving.
        ui.element("Message", ui.rt((900, 80), (0, 370), (0.5, 0)),
                   [ui.text("", 32, "#c0392b", bold=False, wrap=True)]),
        ui.button("UI_Button_QuitBack", "Back", (300, 100), (0, -30), (0.5, 1), [PAUSE + "QuitBack()"],
                  colour=ui.GREY, caption_size=42),
    ]))


def pause_ui(out):
    """The element that holds both windows: above the world's windows and below the settings
    window (which the pause opens) and the loading screen."""
    return ui.element("UI_Pause", ui.fill(), [comp("PauseMenu")], [pause_window(out), quit_window(out)])


def pause_button(pos, anchor, size=(112, 112)):
    """Two white bars on a square: phones only, the pause component hides it elsewhere."""
    w, h = size
    bar = lambda name, x: ui.element(name, ui.rt((w * 0.16, h * 0.5), (x, 0)),
                                     [ui.image("UI/Bar", ui.WHITE, raycast=False)])
    return ui.element("UI_Button_Pause", ui.rt(size, pos, anchor), [
        ui.image("UI/Button", "#7a84a6"),
        comp("Button", onClick=[PAUSE + "Pause()"]),
        comp("Animator", controller=ui.PRESS_CONTROLLER), comp("Button_PressAnimation"),
        # One of the world's own buttons: showing, it leaves the pad's south button to the jump.
        ui.navigation(focus_on_open=False),
    ], [bar("Left", -w * 0.14), bar("Right", w * 0.14)])
