"""The game's own house advertisements: two 256x144 banners with pixel-font text."""

from . import font, icons, textures
from .image import Image, mix, shade

W, H = 256, 144

_BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def _gradient(img, stops, y0=0, y1=H):
    """Vertical gradient through (t, colour) stops, dithered into flat pixel bands."""
    for y in range(y0, y1):
        t = (y - y0) / float(max(1, y1 - y0 - 1))
        for i in range(len(stops) - 1):
            if stops[i][0] <= t <= stops[i + 1][0]:
                (ta, ca), (tb, cb) = stops[i], stops[i + 1]
                break
        local = (t - ta) / (tb - ta) if tb > ta else 0.0
        levels = 6
        for x in range(W):
            q = int(local * levels + _BAYER4[y % 4][x % 4] / 16.0)
            img.set(x, y, mix(ca, cb, min(q, levels) / float(levels)))


def _cloud(img, x, y, scale):
    puffs = [(0, 4, 6), (8, 0, 8), (17, 3, 7), (24, 6, 5), (10, 7, 6)]
    for dx, dy, r in puffs:
        img.fill_circle(x + dx * scale, y + dy * scale + 1, r * scale, (196, 214, 236))
    for dx, dy, r in puffs:
        img.fill_circle(x + dx * scale, y + dy * scale, r * scale, (250, 252, 255))


def _sun(img, cx, cy, r, core, rim):
    img.fill_circle(cx, cy, r + 3, mix(rim, (255, 255, 255), 0.2)[:3] + (90,), blend=True)
    img.fill_circle(cx, cy, r, rim)
    img.fill_circle(cx - 1, cy - 1, r - 3, core)


def _column(img, x, height, top, fill, bottom=None):
    """A column of 16-pixel blocks standing on the banner's bottom edge."""
    for i in range(height):
        y = H - 16 * (i + 1)
        tex = top if i == height - 1 else (bottom if bottom and i == 0 else fill)
        img.blit(tex, x, y, blend=False)


def _darken_rect(img, x, y, w, h, factor):
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            if img.inside(xx, yy):
                img.set(xx, yy, shade(img.get(xx, yy), factor))


def _badge(img):
    """The small "AD" tag every advertisement carries."""
    img.fill_rect(3, 3, 17, 11, (40, 30, 20))
    img.fill_rect(4, 4, 15, 9, (255, 206, 40))
    font.draw_text(img, "AD", 6, 5, (40, 30, 20))


def _button(img, cx, y, label, colour):
    w = font.text_width(label, 2) + 20
    x = cx - w // 2
    img.fill_rect(x + 1, y, w - 2, 22, (30, 40, 20))
    img.fill_rect(x, y + 1, w, 20, (30, 40, 20))
    img.fill_rect(x + 1, y + 1, w - 2, 20, shade(colour, 0.7))
    img.fill_rect(x + 1, y + 1, w - 2, 17, colour)
    img.fill_rect(x + 2, y + 2, w - 4, 1, mix(colour, (255, 255, 255), 0.5))
    font.draw_text_centred(img, label, cx, y + 4, (255, 255, 255), 2, shadow=shade(colour, 0.5))


def house_ad_build():
    """A sunny day over grass hills: "BLOCKSIDE", a tag line and a play button."""
    img = Image(W, H)
    _gradient(img, [(0.0, (70, 150, 236)), (0.7, (150, 206, 250)), (1.0, (200, 232, 255))])
    _sun(img, 234, 20, 13, (255, 246, 180), (255, 208, 70))
    _cloud(img, 24, 66, 1)
    _cloud(img, 176, 58, 1)
    grass, dirt, stone = textures.grass_side(), textures.dirt(), textures.stone()
    leaves, bark = textures.leaves(), textures.bark()
    heights = [2, 2, 2, 3, 2, 2, 3, 2, 2, 2, 2, 3, 3, 2, 2, 2]
    for i, h in enumerate(heights):
        _column(img, 16 * i, h, grass, dirt, stone)
    # Trees at both edges, kept clear of the text in the middle.
    for tx, base, trunk in ((8, 2, 2), (232, 2, 2)):
        for j in range(trunk):
            img.blit(bark, tx, H - 16 * (base + j + 1), blend=False)
        top = H - 16 * (base + trunk + 1)
        for lx, ly in ((-16, 0), (0, 0), (16, 0), (0, -16)):
            img.blit(leaves, tx + lx, top + ly, blend=False)
    chest = icons.iso_cube(textures.loot_box_top(), textures.loot_box(), textures.loot_box())
    img.blit(chest, 150, H - 32 - 30)
    _badge(img)
    font.draw_text_centred(img, "BLOCKSIDE", W // 2, 14, (255, 214, 64), 4,
                            shadow=(60, 30, 10), outline=(96, 52, 14))
    font.draw_text_centred(img, "BUILD. BREAK. LOOT!", W // 2, 50, (255, 255, 255), 2,
                            shadow=(20, 40, 80), outline=(36, 70, 130))
    _button(img, W // 2, 74, "PLAY NOW!", (76, 176, 52))
    return img


def _character(img, x, y):
    """A small blocky hero, arms up, mid-jump; (x, y) is the top-left of its head."""
    skin, shirt, legs, hair = (238, 192, 150), (52, 110, 214), (40, 48, 96), (86, 52, 26)
    img.fill_rect(x - 1, y - 1, 12, 32, (26, 20, 24), blend=False)
    img.fill_rect(x, y, 10, 9, skin)
    img.fill_rect(x, y, 10, 3, hair)
    img.fill_rect(x + 2, y + 4, 2, 2, (30, 30, 40))
    img.fill_rect(x + 6, y + 4, 2, 2, (30, 30, 40))
    img.fill_rect(x, y + 9, 10, 11, shirt)
    img.fill_rect(x, y + 9, 10, 1, mix(shirt, (255, 255, 255), 0.3))
    img.fill_rect(x, y + 20, 10, 10, legs)
    img.fill_rect(x + 4, y + 24, 2, 6, (26, 20, 24))
    for ax in (x - 5, x + 11):
        img.fill_rect(ax - 1, y + 1, 6, 12, (26, 20, 24))
        img.fill_rect(ax, y + 2, 4, 10, shirt)
        img.fill_rect(ax, y + 2, 4, 3, skin)


def house_ad_bounce():
    """Sunset over stone and lava: a hero flies off a jump pad; "BOUNCE HIGHER!"."""
    img = Image(W, H)
    _gradient(img, [(0.0, (58, 34, 110)), (0.5, (196, 74, 120)), (0.85, (252, 150, 84)),
                    (1.0, (255, 200, 120))])
    for i in range(18):
        sx, sy = (i * 53 + 17) % W, (i * 29 + 7) % 48
        img.set(sx, sy, (255, 240, 220))
    _sun(img, 200, 112, 22, (255, 236, 150), (255, 170, 70))
    stone, lava, pad = textures.stone(), textures.lava(), textures.jump_pad()
    bedrock, chest_side = textures.bedrock(), textures.loot_box()
    for i in range(16):
        x = 16 * i
        img.blit(bedrock, x, H - 16, blend=False)
        if 5 <= i <= 8:
            img.blit(lava, x, H - 32, blend=False)
        else:
            img.blit(stone, x, H - 32, blend=False)
    # Heat glow over the lava pool.
    for y in range(H - 56, H - 32):
        a = int(120 * (y - (H - 56)) / 24.0)
        img.fill_rect(80, y, 64, 1, (255, 140, 40, a), blend=True)
    img.blit(pad, 32, H - 48, blend=False)
    img.blit(chest_side, 224, H - 48, blend=False)
    for i, (lx, ly) in enumerate(((36, 70), (44, 62), (52, 70))):
        img.fill_rect(lx, ly + 8, 2, 12 - 2 * (i % 2), (255, 255, 255, 170), blend=True)
    _character(img, 38, 26)
    _badge(img)
    right = 100 + (W - 100) // 2
    font.draw_text_centred(img, "BOUNCE", right, 16, (255, 255, 255), 4,
                            shadow=(60, 20, 60), outline=(110, 30, 80))
    font.draw_text_centred(img, "HIGHER!", right, 48, (255, 220, 70), 4,
                            shadow=(60, 20, 60), outline=(130, 60, 20))
    font.draw_text_centred(img, "PLAY FREE!", right, 84, (255, 255, 255), 2,
                            shadow=(60, 20, 60), outline=(110, 30, 80))
    return img


def all_house_ads():
    return {"UI/Ad_House_1": house_ad_build(), "UI/Ad_House_2": house_ad_bounce()}
