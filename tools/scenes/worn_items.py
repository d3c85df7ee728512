"""The worn items: the templates the inventory hangs at the character's attachment points
("Helmet", "Chest Plate", "Sword", "Torch", each at the resource path of its item name), made of
coloured boxes.

Each template's root takes the attachment point's placement; the model sits in a child, so a
child rotation can hold the item at an angle to the hand. Frames are those of the parts
(character.py): +z is the face's side, +y up along a hanging arm. The left arm holding a torch
points forward, so in its frame +z is up.
"""
from .common import comp, obj

METAL = "#c9d1d9"
STEEL = "#8d99a6"
GOLD = "#e2b93b"
LEATHER = "#6b4226"
WOOD = "#8a5a2b"
RED = "#d83a3a"
FLAME = "#ffb020"
FLAME_CORE = "#fff2a8"

# The boxes carry the colours; the material is plain white so that they show as they are.
MATERIAL = "Materials/WornItem"

MESHES = {
    # A cap around the head (0.5 a side, 0.06 below the point): the face stays open.
    "Meshes/Items/Helmet": [
        {"centre": [0, 0.18, 0], "size": [0.58, 0.12, 0.58], "colour": METAL},
        {"centre": [0, 0.0, -0.23], "size": [0.58, 0.3, 0.12], "colour": METAL},
        {"centre": [-0.27, 0.02, 0.0], "size": [0.06, 0.28, 0.56], "colour": METAL},
        {"centre": [0.27, 0.02, 0.0], "size": [0.06, 0.28, 0.56], "colour": METAL},
        {"centre": [0, 0.1, 0.27], "size": [0.58, 0.06, 0.06], "colour": STEEL},
        {"centre": [0, 0.28, -0.03], "size": [0.08, 0.09, 0.44], "colour": RED},
    ],
    # Front and back plates over the torso (0.44 x 0.54 x 0.26), a belt and shoulder guards.
    "Meshes/Items/Chest Plate": [
        {"centre": [0, 0.03, 0.15], "size": [0.48, 0.46, 0.05], "colour": METAL},
        {"centre": [0, 0.03, -0.15], "size": [0.48, 0.46, 0.05], "colour": STEEL},
        {"centre": [-0.245, 0.03, 0], "size": [0.03, 0.46, 0.3], "colour": STEEL},
        {"centre": [0.245, 0.03, 0], "size": [0.03, 0.46, 0.3], "colour": STEEL},
        {"centre": [0, -0.21, 0], "size": [0.5, 0.07, 0.32], "colour": GOLD},
        {"centre": [0, 0.1, 0.18], "size": [0.06, 0.2, 0.02], "colour": GOLD},
        {"centre": [-0.19, 0.25, 0], "size": [0.14, 0.06, 0.32], "colour": METAL},
        {"centre": [0.19, 0.25, 0], "size": [0.14, 0.06, 0.32], "colour": METAL},
    ],
    # Grip in the fist, the blade up along +y.
    "Meshes/Items/Sword": [
        {"centre": [0, -0.1, 0], "size": [0.07, 0.05, 0.07], "colour": GOLD},
        {"centre": [0, 0, 0], "size": [0.05, 0.16, 0.05], "colour": LEATHER},
        {"centre": [0, 0.1, 0], "size": [0.24, 0.05, 0.07], "colour": GOLD},
        {"centre": [0, 0.42, 0], "size": [0.08, 0.6, 0.04], "colour": METAL},
        {"centre": [0, 0.42, 0.0], "size": [0.02, 0.6, 0.045], "colour": STEEL},
        {"centre": [0, 0.75, 0], "size": [0.045, 0.07, 0.035], "colour": METAL},
    ],
    # A stick along +z (up while the arm holds it out), its head and the flame.
    "Meshes/Items/Torch": [
        {"centre": [0, 0, 0.1], "size": [0.06, 0.06, 0.34], "colour": WOOD},
        {"centre": [0, 0, 0.28], "size": [0.1, 0.1, 0.08], "colour": LEATHER},
        {"centre": [0, 0, 0.36], "size": [0.1, 0.1, 0.1], "colour": FLAME},
        {"centre": [0, 0, 0.4], "size": [0.06, 0.06, 0.08], "colour": FLAME_CORE},
    ],
}


def _model(name, mesh, rotation=None, children=()):
    return obj(name, [comp("MeshRenderer", mesh=mesh, material=MATERIAL)], children, rotation=rotation)


def _flame():
    # Sparks rise off the flame; particles fly along the emitter's up axis, so it is turned to
    # the torch's +z.
    return obj("Flame", [comp("ParticleSystem", rate=18, lifetime=0.6, speed=0.35, spread=18, size=0.06,
                              gravity=-0.04, colour="#ffd060", endColour="#ff402000", texture="UI/Particle")],
               position=[0, 0, 0.42], rotation=[90, 0, 0])


def templates():
    return {
        "Helmet": obj("Helmet", children=[_model("Model", "Meshes/Items/Helmet")]),
        "Chest Plate": obj("Chest Plate", children=[_model("Model", "Meshes/Items/Chest Plate")]),
        # Held up and forward, so it shows from the front and from the side.
        "Sword": obj("Sword", children=[_model("Model", "Meshes/Items/Sword", rotation=[22, 0, 0])]),
        "Torch": obj("Torch", children=[_model("Model", "Meshes/Items/Torch"), _flame()]),
    }


def generate(out):
    out.resource(MATERIAL, {"colour": "#ffffff"}, ".material.json")
    for path, boxes in MESHES.items():
        out.resource(path, {"boxes": boxes}, ".mesh.json")
    for name, template in templates().items():
        out.resource(name, template, ".prefab.json")
