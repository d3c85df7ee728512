"""The world's loot boxes, one at every 'X' of the map: a chest that stands on the ground with
its trigger volume, its chime, a lid hinged at its left edge, sparkles that play while it is open
and a glow that shows where it stands."""
from . import anims
from .common import comp, obj

BOX_CONTROLLER = "Animations/LootBox/LootBox"
LID_CONTROLLER = "Animations/LootBox/LootBoxTop"
CHIME = "Sounds/LootBox_Chime"
CHIME_VOLUME = 0.55
# Heard at full strength while the box is on screen close by, fading out to nothing further off.
CHIME_NEAR, CHIME_FAR = 4.0, 14.0

WIDTH, HEIGHT, DEPTH = 0.86, 0.5, 0.62
LID = 0.18
# The lid swings up and over its hinge, so the side view sees it open.
LID_OPEN = [0, 0, 118]


def controllers(out):
    out.resource(BOX_CONTROLLER, anims.single_layer([
        # A last swell, then down to nothing on the spot where it stood.
        ("LootBox_Shrink", anims.clip([anims.track("", "localScale", [
            (0, [1, 1, 1]), (0.18, [1.15, 1.15, 1.15]), (0.7, [0, 0, 0])], "ease")])),
    ]), ".animator.json")
    out.resource(LID_CONTROLLER, anims.single_layer([
        ("LootBoxTop_Open", anims.clip([anims.track("", "localRotation", [(0, [0, 0, 0]), (0.4, LID_OPEN)], "ease")])),
        ("LootBoxTop_Close", anims.clip([anims.track("", "localRotation", [(0, LID_OPEN), (0.3, [0, 0, 0])], "ease")])),
    ]), ".animator.json")


def sparkles():
    return comp("ParticleSystem", rate=22, lifetime=0.9, speed=1.3, spread=35, size=0.07, gravity=-0.05,
                colour="#fff6b0", endColour="#ffd84a00", loop=True, playOnAwake=False, texture="UI/Particle")


def glow():
    return comp("ParticleSystem", rate=4, lifetime=1.6, speed=0.3, spread=70, size=0.13, gravity=-0.03,
                colour="#ffe27acc", endColour="#ffe27a00", loop=True, playOnAwake=True, texture="UI/Particle")


def box(x, y):
    """A box on the ground of the air cell (x, y): its origin is on the floor, so it shrinks into it."""
    return obj("LootBox", [
        comp("BoxCollider", size=[1, 1.4, 1], centre=[0, 0.7, 0], isTrigger=True),
        comp("LootSystem_LootBox"),
        comp("Animator", controller=BOX_CONTROLLER),
        comp("AudioSource", clip=CHIME, loop=True, playOnAwake=True, volume=CHIME_VOLUME,
             spatial=True, minDistance=CHIME_NEAR, maxDistance=CHIME_FAR),
    ], [
        obj("Body", [comp("MeshRenderer", mesh="cube", material="Materials/LootBox")],
            position=[0, HEIGHT / 2, 0], scale=[WIDTH, HEIGHT, DEPTH]),
        # Child 1: the lid, turning about its hinge at the body's top left edge.
        obj("Lid", [comp("Animator", controller=LID_CONTROLLER)], [
            obj("Top", [comp("MeshRenderer", mesh="cube", material="Materials/LootBoxTop")],
                position=[WIDTH / 2 + 0.02, LID / 2, 0], scale=[WIDTH + 0.04, LID, DEPTH + 0.04]),
        ], position=[-WIDTH / 2 - 0.02, HEIGHT, 0]),
        # Children 2 and 3: the sparkles while it is open, the glow.
        obj("Sparkles", [sparkles()], position=[0, HEIGHT + 0.1, 0]),
        obj("Glow", [glow()], position=[0, HEIGHT * 0.6, 0]),
    ], position=[x, y - 0.5, 0])


def template(out):
    """A box whose origin stands on the floor of its cell, for worlds whose cells are made at play."""
    controllers(out)
    out.resource("Prefabs/World/LootBox", box(0, 0.5), ".prefab.json")


def boxes(out, cells):
    controllers(out)
    return [box(x, y) for x, y, letter in cells if letter == "X"]
