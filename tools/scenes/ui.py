"""User-interface builders: rectangles, images, labels, buttons and framed panels.

Layout is in canvas units of the 1920 x 1080 reference, y downward (the engine's layout space).
The pixel-art frames are 32-pixel nine-slice sprites; a slice border is one canvas unit per
sprite pixel, so a `frame` draws the sprite at `PIXEL` times that size on a child of its own, to
keep the chunky look on a full-HD canvas.
"""
from . import anims
from .common import comp, obj

REFERENCE = [1920, 1080]
PIXEL = 3  # canvas units per sprite pixel for frames

BOLD = "DejaVuSans-Bold"
REGULAR = "DejaVuSans"

# Palette: a bright, friendly day-time game.
WHITE = "#ffffff"
INK = "#2b2d42"
CREAM = "#fff6e0"
GREEN = "#5cc95c"
GREEN_DARK = "#2f8f3a"
BLUE = "#4aa3ff"
ORANGE = "#ffab3d"
RED = "#f0554a"
GREY = "#a9b2c3"
YELLOW = "#ffd84a"
SHADOW = "#1c1e2e99"
DIM = "#10121cb0"

PRESS_CONTROLLER = "Animations/UI/Button_Press"


# Rectangles -------------------------------------------------------------------------------------

def rt(size=(100, 100), pos=(0, 0), anchor=(0.5, 0.5), pivot=None, amin=None, amax=None):
    """A RectTransform: centred on `anchor` by default, `size` canvas units, moved by `pos`."""
    amin = amin or anchor
    amax = amax or anchor
    pivot = pivot or anchor
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(pos))


# Canvas units a fitted element keeps between itself and the edge of what it fits in.
FIT_MARGIN = 24


def fitted(rect, margin=FIT_MARGIN):
    """The RectTransform `rect`, made to shrink (and move in) when it would not fit inside its
    parent inset by `margin` (one number, or x and y): windows stay whole on every screen shape
    and UI scale."""
    if isinstance(margin, (int, float)):
        margin = (margin, margin)
    rect["fitInParent"] = True
    rect["fitMargin"] = list(margin)
    return rect


def region(name, amin, amax, children, inset=(0, 0, 0, 0)):
    """A part of the screen, as fractions of it (less `inset` canvas units at the left, top, right
    and bottom), for fitted elements to stay inside: what stands beside it is never covered."""
    left, top, right, bottom = inset
    rect = comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), pivot=[0.5, 0.5],
                sizeDelta=[-(left + right), -(top + bottom)], anchoredPosition=[(left - right) / 2, (top - bottom) / 2])
    return obj(name, [rect], children)


def fill(margin=0, pos=(0, 0)):
    """Stretched over the parent, inset by `margin` on every side."""
    if isinstance(margin, (int, float)):
        margin = (margin, margin)
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                sizeDelta=[-2 * margin[0], -2 * margin[1]], anchoredPosition=list(pos))


# Graphics ---------------------------------------------------------------------------------------

def image(sprite=None, colour=None, raycast=None, sliced=False, filled=False, fill_amount=None,
          aspect=False, enabled=None):
    c = comp("Image")
    if sprite:
        c["sprite"] = sprite
    if colour is not None:
        c["colour"] = colour
    if raycast is not None:
        c["raycastTarget"] = raycast
    if sliced:
        c["sliced"] = True
    if filled:
        c["filled"] = True
    if fill_amount is not None:
        c["fillAmount"] = fill_amount
    if aspect:
        c["preserveAspect"] = True
    if enabled is not None:
        c["enabled"] = enabled
    return c


def text(value, size=40, colour=WHITE, bold=True, align="centre", valign="middle", wrap=False,
         raycast=False, enabled=None, spacing=None, fit_down_to=None):
    """A label; with `fit_down_to` it shrinks toward that size when its text does not fit (for
    text the player writes, such as the character's name)."""
    c = comp("Text", text=value, fontSize=size, colour=colour, font=BOLD if bold else REGULAR,
             alignment=align, verticalAlignment=valign)
    if fit_down_to is not None:
        c["bestFit"] = True
        c["minFontSize"] = fit_down_to
    if wrap:
        c["wrap"] = True
    if spacing:
        c["lineSpacing"] = spacing
    if not raycast:
        c["raycastTarget"] = False
    if enabled is not None:
        c["enabled"] = enabled
    return c


def element(name, rect, components=(), children=(), **keys):
    return obj(name, [rect, *components], children, **keys)


def label(name, value, rect=None, size=40, colour=WHITE, shadow=True, **style):
    """A static label; with a shadow it is two labels, the shadow first so it lies beneath."""
    rect = rect or fill()
    if not shadow:
        return element(name, rect, [text(value, size, colour, **style)])
    offset = max(2, round(size / 14))
    return element(name, rect, [text(value, size, SHADOW, **style)],
                   [element("Face", fill(pos=(-offset, -offset)), [text(value, size, colour, **style)])])


def icon(name, sprite, size, pos=(0, 0), anchor=(0.5, 0.5), colour=None, enabled=None):
    return element(name, rt(size, pos, anchor), [image(sprite, colour, raycast=False, aspect=True, enabled=enabled)])


def frame(size, sprite="UI/Panel", colour=CREAM, pixel=PIXEL, name="Frame"):
    """The pixel-art frame of a fixed-size element, as the element's first child (so it lies
    beneath the others). It ignores the pointer: the element's own graphic takes presses."""
    w, h = size
    return obj(name, [rt((w / pixel, h / pixel)), image(sprite, colour, raycast=False, sliced=True)],
               scale=[pixel, pixel, 1])


def panel(name, size, pos=(0, 0), anchor=(0.5, 0.5), colour=CREAM, children=(), components=(),
          sprite="UI/Panel", fit=FIT_MARGIN, **keys):
    """A framed window, fitted inside its parent (the screen, as a rule) with a margin of `fit`
    (None: not fitted). Its own image is invisible but catches the pointer, so presses on the
    window do not fall through to the world behind it."""
    rect = rt(size, pos, anchor)
    if fit is not None:
        fitted(rect, fit)
    return element(name, rect, [image(colour="#00000000"), *components],
                   [frame(size, sprite, colour), *children], **keys)


# The pad's focus ---------------------------------------------------------------------------------

def navigation(first=None, focus_on_open=True):
    """How the elements below take the pad's focus as they open: `first` names the one that takes
    it ahead of the others; without `focus_on_open` they wait for the d-pad (the play screen's
    buttons, which show while the pad walks and jumps)."""
    c = comp("NavigationGroup")
    if first:
        c["first"] = first
    if not focus_on_open:
        c["focusOnOpen"] = False
    return c


# Buttons ----------------------------------------------------------------------------------------

def press_layer():
    return anims.layer("Press", [("Button_Press", anims.press_pulse())])


def press_controller():
    return anims.controller([press_layer()])


def cue_controller(states, default=None, press=True):
    """A controller with the element's cue states, plus the press pulse in a layer of its own
    (so a press never cuts a slide short)."""
    layers = [anims.layer("Cues", states, default)]
    if press:
        layers.append(press_layer())
    return anims.controller(layers)


def button(name, caption=None, size=(420, 120), pos=(0, 0), anchor=(0.5, 0.5), on_click=(), colour=GREEN,
           caption_size=None, caption_colour=WHITE, icon_sprite=None, icon_size=None, anim=None,
           press=True, interactable=None, frame_sprite="UI/Button", extra=(), first=(), fit=None, **keys):
    """A framed push button. `anim`: an Animator component holding its cue states (and the
    press pulse, see `animator`); by default the shared press controller. With `frame_sprite`
    None the button's own image is the (thin) sliced frame, which shows the dimmed tint of a
    button that is not interactable. With `fit` (a margin) it is fitted inside its parent."""
    w, h = size
    components = [image("UI/Button", colour, sliced=True)] if frame_sprite is None else [image(colour="#ffffff01")]
    b = comp("Button", onClick=list(on_click))
    if interactable is not None:
        b["interactable"] = interactable
    components.append(b)
    if anim:
        components.append(anim)
    elif press:
        components.append(comp("Animator", controller=PRESS_CONTROLLER))
    if press:
        components.append(comp("Button_PressAnimation"))
    children = list(first)
    if frame_sprite is not None:
        children.append(frame(size, frame_sprite, colour))
    if icon_sprite:
        isz = icon_size or min(w, h) * 0.62
        ipos = (0, -4) if not caption else (-w / 2 + isz / 2 + 26, -4)
        children.append(icon("Icon", icon_sprite, (isz, isz), ipos))
    if caption:
        csize = caption_size or round(h * 0.4)
        crect = fill(pos=(0, -6)) if not icon_sprite else comp(
            "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
            sizeDelta=[-(icon_size or min(w, h) * 0.62) - 40, 0], anchoredPosition=[(icon_size or min(w, h) * 0.62) / 2 + 14, -6])
        children.append(label("Label", caption, crect, csize, caption_colour))
    children.extend(extra)
    rect = rt(size, pos, anchor)
    if fit is not None:
        fitted(rect, fit)
    return element(name, rect, components, children, **keys)


def animator(out, name, states, default=None, press=False):
    """An Animator component whose controller (written to Animations/UI/<name>) holds the cue
    states, and the press pulse when the element is a pressable button."""
    path = "Animations/UI/" + name
    out.resource(path, cue_controller(states, default, press), ".animator.json")
    return comp("Animator", controller=path)


def shared_press_controller(out):
    out.resource(PRESS_CONTROLLER, press_controller(), ".animator.json")


# The loading screen every scene that changes scenes holds: it grows from the centre to cover
# the screen while a bar follows the load.
def loading_screen(out):
    bar = element("LoadingBar_Back", rt((980, 56), (0, 150)), [image("UI/Bar", "#12203a")], [
        element("LoadingScreen_LoadingBar", fill(6), [image("UI/Bar", GREEN, raycast=False, filled=True, fill_amount=0)]),
    ])
    return element("LoadingScreen", fill(), [
        image(colour="#2a4b7c"),
        animator(out, "LoadingScreen", [("LoadingScreen_Enlarge", anims.grow(0.45))]),
    ], [
        element("Content", fitted(rt((1600, 600))), [], [
            icon("Block", "Grass Block", (180, 180), (0, -170)),
            label("Title", "Loading...", rt((1200, 120), (0, 10)), 84, WHITE),
            bar,
            label("Tip", "Tip: tap a block near you to break it or build beside it.", rt((1600, 60), (0, 250)),
                  34, "#cfe0ff", shadow=False, bold=False),
        ]),
    ], scale=[0, 0, 1])


def canvas(children, sort_order=0, name="Canvas", match=0.5):
    c = comp("Canvas", referenceResolution=REFERENCE, matchWidthOrHeight=match)
    if sort_order:
        c["sortOrder"] = sort_order
    return obj(name, [c], children)


# Nine-slice borders of the frame sprites (in sprite pixels), beside their images.
SLICES = {"UI/Panel": 8, "UI/Button": 8, "UI/Slot": 6, "UI/Slot_Selected": 8}


def generate(out):
    shared_press_controller(out)
    for sprite, border in SLICES.items():
        out.resource(sprite, {"border": [border] * 4}, ".sprite.json")
