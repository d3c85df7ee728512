"""Animation clips and animator controllers, and the motions the user interface's cues share:
windows that grow and shrink with an ease, buttons that slide or pulse, messages that fade."""


def track(path, prop, keys, interpolation=None):
    """keys: (time, value) pairs; value as the property wants it (list, number, bool, colour)."""
    t = {"path": path, "property": prop, "keys": [{"time": time, "value": value} for time, value in keys]}
    if interpolation:
        t["interpolation"] = interpolation
    return t


def clip(tracks, length=None, loop=False):
    c = {"tracks": list(tracks)}
    if length is not None:
        c["length"] = length
    if loop:
        c["loop"] = True
    return c


def layer(name, states, default=None):
    """states: (name, clip) pairs."""
    out = {"name": name, "states": [{"name": n, "clip": c} for n, c in states]}
    if default:
        out["default"] = default
    return out


def controller(layers):
    return {"layers": list(layers)}


def single_layer(states, default=None):
    return controller([layer("Base", states, default)])


# The cue motions. Times in seconds.
HIDDEN = [0, 0, 1]
SHOWN = [1, 1, 1]


def pop_open(duration=0.35, path=""):
    """Grows from nothing past full size and settles: an opening window."""
    return clip([track(path, "localScale", [(0, HIDDEN), (duration * 0.7, [1.06, 1.06, 1]), (duration, SHOWN)],
                       "ease")])


def shrink_close(duration=0.25, path=""):
    """Swells a touch, then shrinks to nothing: a closing window."""
    return clip([track(path, "localScale", [(0, SHOWN), (duration * 0.3, [1.04, 1.04, 1]), (duration, HIDDEN)],
                       "ease")])


def grow(duration=0.5, path=""):
    """Eases from nothing to full size (the loading screen)."""
    return clip([track(path, "localScale", [(0, HIDDEN), (duration, SHOWN)], "ease")])


def press_pulse(path=""):
    """A quick squash and spring back: a pressed button."""
    return clip([track(path, "localScale", [(0, SHOWN), (0.07, [0.9, 0.9, 1]), (0.17, [1.05, 1.05, 1]),
                                            (0.26, SHOWN)], "ease")])


def slide(start, end, duration=0.4, path=""):
    """Moves the element's anchored position from start to end, easing in and out."""
    return clip([track(path, "rect.anchoredPosition", [(0, list(start)), (duration, list(end))], "ease")])


def shake(base, amplitude=22, duration=0.45, path=""):
    """Side-to-side jolts that die away, ending where it started."""
    x, y = base
    steps = 6
    keys = [(0, [x, y])]
    for i in range(1, steps):
        fade = 1 - (i - 1) / steps
        keys.append((duration * i / steps, [x + amplitude * fade * (1 if i % 2 else -1), y]))
    keys.append((duration, [x, y]))
    return track(path, "rect.anchoredPosition", keys, "ease")


def flash(path, prop, normal, hit, duration=0.45):
    """The colour jumps to `hit` and eases back to `normal`."""
    return track(path, prop, [(0, hit), (duration, normal)], "ease")


def fade_message(images=(), texts=(), appear=0.2, hold=2.0, fade=0.6):
    """Appears, stays for `hold` seconds, fades out: a short message. images, texts: (path,
    alpha at full strength) of the images and labels whose alpha it drives."""
    def keys(peak):
        return [(0, 0), (appear, peak), (appear + hold, peak), (appear + hold + fade, 0)]
    tracks = [track(p, "image.alpha", keys(peak), "ease") for p, peak in images]
    tracks += [track(p, "text.alpha", keys(peak), "ease") for p, peak in texts]
    return clip(tracks)


def fade_to(alpha, duration=1.0, images=("",)):
    return clip([track(p, "image.alpha", [(0, 0), (duration, alpha)], "ease") for p in images])


def hold(prop, value, path=""):
    """A one-key state: sets a property and keeps it (default states)."""
    return clip([track(path, prop, [(0, value)])])
