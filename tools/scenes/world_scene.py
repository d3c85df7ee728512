"""Scene_World_01: the block world from the map, the character, the follow camera, the sun and
the world's user interface."""
from . import character, decor, loot, world, world_ui
from .common import comp, obj

# The character starts above the ground of this column, the camera above and behind it.
SPAWN_X = 13.8
SPAWN_LIFT = 0.8
CAMERA_RISE = 3
CAMERA_BACK = -10
CAMERA_PITCH = 14.63
# The narrowest the follow view may span, as an aspect of its height: at its size of 3.6, the
# block reach of 4 and half a block either side of the character, so that a phone held upright
# sees every block the player can break or place.
CAMERA_MIN_ASPECT = 1.25


def spawn(cells):
    ground = world.surface_height(cells, int(SPAWN_X))
    if ground is None:
        raise ValueError(f"the map has no ground under the spawn column x={int(SPAWN_X)}")
    return [SPAWN_X, ground + SPAWN_LIFT, 0]


def character_object(position):
    return obj("Character", [
        comp("CharacterController", radius=character.RADIUS, height=character.HEIGHT),
        comp("Player_Controller"),
        comp("JumpPad"),
        comp("Player_HealthSystem"),
        inventory(),
        comp("Inventory_PickUpItem"),
        comp("Player_BlockManipulation"),
        comp("Player_GetCreationData"),
        comp("LootSystem"),
        # Where the parts above meet: the inventory window's hold on the walk and the camera, the
        # end of block editing, healing, and the save's gathering.
        comp("Character_Links"),
        # Spatial sounds (the loot boxes' chimes) are heard from the character, not the camera
        # standing back from the play plane.
        comp("AudioListener"),
        character.animator(),
    ], [
        *character.model_parts(),
        obj("ParticleSystem_HealthPack", [comp("ParticleSystem", rate=0, burst=28, lifetime=0.9, speed=2.2, spread=70,
                                               size=0.12, gravity=-0.15, colour="#7dff8a", endColour="#ffffff00",
                                               loop=False, duration=0.2, playOnAwake=False, texture="UI/Particle")],
            position=[0, 0.2, 0]),
    ], position=position)


def inventory():
    # 27 empty slot records with their window elements, and the four attachment points.
    points = {field: f"Character/{part}/{character.ATTACHMENTS[part][0]}"
              for part, field in character.ATTACHMENT_FIELDS.items()}
    return comp("Inventory", items=[{} for _ in range(world_ui.SLOT_COUNT)],
                slots=[world_ui.slot_path(i) for i in range(world_ui.SLOT_COUNT)], **points)


def item_database():
    # Found by name and by tag; its table is built in code, so it holds no authored records.
    return obj("ItemDatabase", [comp("Item_Database")], tag="ItemDatabase")


def camera(spawn_point):
    position = [spawn_point[0], spawn_point[1] + CAMERA_RISE, CAMERA_BACK]
    return obj("Main Camera", [
        comp("Camera", orthographic=True, orthographicSize=3.6, minOrthographicAspect=CAMERA_MIN_ASPECT,
             clearColour=decor.SKY, near=0.3, far=200),
        comp("Camera_Follow"),
    ], tag="MainCamera", position=position, rotation=[CAMERA_PITCH, 0, 0])


def sky_clouds(cells):
    # Well behind the play plane. The camera looks down a little, so the further back a thing
    # stands the higher it shows: at z = 14 a cloud level with the ground shows in the sky.
    out = []
    tops = world.surface_heights(cells)
    for i, x in enumerate(range(4, world.width(cells), 13)):
        ground = tops.get(x) or 26
        y = ground - 1.6 + (i * 7) % 4 * 0.4
        w = 2.2 + (i * 5) % 4 * 0.5
        out.append(obj(f"Cloud_{i}", [], [
            decor.cube("Puff", (0, 0, 0), "Materials/Cloud", [w, 0.55, 1]),
            decor.cube("Top", (w * 0.1, 0.4, 0), "Materials/Cloud", [w * 0.5, 0.4, 1]),
        ], position=[x + (i * 3) % 5, y, 14]))
    return obj("Clouds", [], out)


def objects(out, cells):
    start = spawn(cells)
    return [
        obj("UI_Locate", [comp("UI_Locate")]),
        obj("GameOver", [comp("GameOver")]),
        obj("SaveButton", [comp("SaveButton")]),
        item_database(),
        camera(start),
        decor.sun(rotation=(50, 30, 0), intensity=0.8, ambient="#9098ac"),
        character_object(start),
        sky_clouds(cells),
        *world.objects(cells),
        *loot.boxes(out, cells),
        world_ui.canvas(out),
        # Last, so that what a generated world places finds the scene's objects there.
        obj("WorldFeatures", [comp("World_Features")]),
    ]


def generate(out, cells=None):
    """The world scene over the authored map, or over the given cells (a generated world)."""
    cells = world.read_map() if cells is None else cells
    out.scene("Scene_World_01", objects(out, cells), blocks=world.block_section(cells))
