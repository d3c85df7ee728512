"""Materials: the block kinds (named after their items), world decoration, and the character colours."""

# Block items: the item name is the material's resource path (placed blocks use it).
BLOCK_ITEMS = ["Grass Block", "Stone Block", "Wood Block", "Leaves"]

WORLD = {
    "Materials/Dirt": {"texture": "Textures/Blocks/Dirt"},
    "Materials/Bedrock": {"texture": "Textures/Blocks/Bedrock"},
    "Materials/Lava": {"texture": "Textures/Blocks/Lava", "colour": [1.3, 1.1, 1.0, 1]},
    "Materials/JumpPad": {"texture": "Textures/Blocks/JumpPad"},
    "Materials/LootBox": {"texture": "Textures/Blocks/LootBox"},
    "Materials/LootBoxTop": {"texture": "Textures/Blocks/LootBoxTop"},
    "Materials/TempPlacement": {"texture": "Textures/Blocks/TempPlacement", "transparent": True},
    "Materials/Eyes": {"colour": "#1d1d2b"},
    "Materials/Hair": {"colour": "#4a2f1b"},
    "Materials/Metal": {"colour": "#c9d1d9"},
    "Materials/Wood": {"colour": "#8a5a2b"},
    "Materials/Flame": {"colour": "#ffb020"},
    "Materials/Cloud": {"colour": "#eef5fd"},
    "Materials/Leafy": {"colour": "#3f9a3a"},
    "Materials/FlowerRed": {"colour": "#ef4d5a"},
    "Materials/FlowerYellow": {"colour": "#ffd43b"},
    "Materials/FlowerWhite": {"colour": "#fafafa"},
}

# The save stores indexes into these lists, which the game loads sorted by name: the two-digit
# prefixes keep that order equal to the order here. Never reorder or remove an entry, only append
# (with the next number).
HEAD_COLOURS = [
    ("Head_00_Peach", "#f2c6a0"), ("Head_01_Tan", "#d49a6a"), ("Head_02_Brown", "#8d5a3b"),
    ("Head_03_Umber", "#5a3825"), ("Head_04_Green", "#7ec27a"), ("Head_05_Blue", "#7aa8e0"),
]
BODY_COLOURS = [
    ("Body_00_Red", "#c0392b"), ("Body_01_Blue", "#2e6fba"), ("Body_02_Green", "#2f9e57"),
    ("Body_03_Yellow", "#e2b93b"), ("Body_04_Purple", "#7d4bb3"), ("Body_05_Grey", "#6c7a89"),
    ("Body_06_White", "#e8e8e8"), ("Body_07_Black", "#2b2b2b"),
]


HEAD = "PlayerMaterials/Head/"
BODY = "PlayerMaterials/Body/"


def generate(out):
    for item in BLOCK_ITEMS:
        out.resource(item, {"texture": "Textures/Blocks/" + item}, ".material.json")
    for path, value in WORLD.items():
        out.resource(path, value, ".material.json")
    for name, colour in HEAD_COLOURS:
        out.resource(HEAD + name, {"colour": colour}, ".material.json")
    for name, colour in BODY_COLOURS:
        out.resource(BODY + name, {"colour": colour}, ".material.json")
