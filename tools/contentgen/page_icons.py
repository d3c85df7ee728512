"""The web page's icons (app/web/icons/): the grass block's item icon, enlarged pixel for
pixel, as the browser tab's favicon and as the icons a phone shows for the installed page."""

from . import icons, textures
from .image import Image, rounded_rect_distance

# The loading screen's blue, so that the installed page starts in the colour it opens with.
BACKGROUND = (42, 75, 124, 255)


def _grass_block():
    return icons.iso_cube(textures.grass_top(), textures.grass_side(), textures.grass_side())


def _on_tile(cube, size, scale, rounded):
    """The cube enlarged `scale` times, centred on a square tile of the background colour. A
    rounded tile for launchers that show the icon as it is; a full square for those that cut
    their own shape out of it (a maskable icon keeps what matters inside the middle 80%)."""
    tile = Image(size, size)
    radius = size * 0.18
    if rounded:
        tile.fill_where(lambda x, y: rounded_rect_distance(x, y, 0, 0, size, size, radius) <= 0,
                        lambda x, y: BACKGROUND)
    else:
        tile.fill_rect(0, 0, size, size, BACKGROUND)
    big = cube.scaled(scale)
    tile.blit(big, (size - big.w) // 2, (size - big.h) // 2)
    return tile


def all_page_icons():
    """File name -> image."""
    cube = _grass_block()
    return {
        "favicon-32.png": cube,
        "icon-192.png": _on_tile(cube, 192, 5, rounded=True),
        "icon-512.png": _on_tile(cube, 512, 13, rounded=True),
        "icon-maskable-512.png": _on_tile(cube, 512, 10, rounded=False),
    }
