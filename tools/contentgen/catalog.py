"""Every generated resource, by kind: resource file name (relative to Resources/) -> bytes."""

from . import ads, icons, music, sfx, textures, ui, wav

KINDS = ("textures", "icons", "ui", "sfx", "music")


def _images(images):
    return {path + ".png": img.to_png() for path, img in images.items()}


def _clips(clips):
    return {path + ".wav": wav.encode(samples, rate) for path, (rate, samples) in clips.items()}


def build(kind):
    if kind == "textures":
        return _images(textures.all_block_textures())
    if kind == "icons":
        return _images(icons.all_item_icons())
    if kind == "ui":
        images = ui.all_ui_sprites()
        images.update(ads.all_house_ads())
        return _images(images)
    if kind == "sfx":
        return _clips(sfx.all_sound_effects())
    if kind == "music":
        return _clips(music.all_music())
    raise ValueError("unknown content kind %r (known: %s)" % (kind, ", ".join(KINDS)))
