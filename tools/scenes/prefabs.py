"""Object templates the game and the engine instantiate by path."""
from . import anims, loot, ui, world
from .common import comp, obj
from .world import BLOCK_LAYER

# Temp placement blocks are triggers on a layer of their own: the character walks through them and
# only the placement ray looks for them.
TEMP_PLACEMENT_LAYER = 9
TEMP_PLACEMENT_TAG = "TempPlacementBlock"
PICKUP_TAG = "Pickup"
PICKUP_SIZE = 0.3
PICKUP_CONTROLLER = "Animations/Blocks/Block_Pickup"


def universal_components():
    # Each manager finds its partners on its own object, so all sit on the root, in this order.
    return obj("UniversalComponents", [
        comp("ScriptManager"),
        comp("Data_Management"),
        comp("SoundManager"),
        comp("AudioSource", volume=1, pitch=1),
        comp("UIManager"),
        comp("LoadingManager"),
        comp("AnimationManager"),
        comp("Settings_Manager"),
        comp("GeneratedWorldPlay"),
        comp("DontDestroyOnLoad"),
    ])


def block_instantiatable():
    # A block as the world holds it and as placement makes it: the name and material are set
    # per block (the item name).
    return obj("Block", [comp("MeshRenderer", mesh="cube", material="Grass Block"), comp("BoxCollider")],
               layer=BLOCK_LAYER)


def block_temp_placement():
    # A translucent ghost of a block where a block can go; tapping it places one there.
    return obj("Block_TempPlacement", [
        comp("MeshRenderer", mesh="cube", material="Materials/TempPlacement"),
        comp("BoxCollider", isTrigger=True),
    ], tag=TEMP_PLACEMENT_TAG, layer=TEMP_PLACEMENT_LAYER)


def block_pickup(out):
    """What a broken block drops: a small block that flies off spinning and lands. Its sphere
    trigger reaches past the box, so it touches the character before the box would bump it; on
    collection it shrinks away over the second it takes to glide in. The material is the block's."""
    out.resource(PICKUP_CONTROLLER, anims.single_layer([
        ("Block_Pickup_Shrink", anims.clip([anims.track("Mesh", "localScale", [
            (0, [PICKUP_SIZE] * 3), (0.15, [PICKUP_SIZE * 1.25] * 3), (1.0, [0, 0, 0])], "ease")])),
    ]), ".animator.json")
    return obj("Block_Pickup", [
        # Light, so that the drop's push sends it flying; the spin is capped to stay visible.
        comp("Rigidbody", mass=0.2, angularDrag=0.2, maxAngularVelocity=7),
        comp("BoxCollider", size=[PICKUP_SIZE] * 3),
        comp("SphereCollider", radius=0.5, isTrigger=True),
        comp("Animator", controller=PICKUP_CONTROLLER, enabled=False),
    ], [
        obj("Mesh", [comp("MeshRenderer", mesh="cube", material="Grass Block")], scale=[PICKUP_SIZE] * 3),
    ], tag=PICKUP_TAG)


# House advertisements. Each root has a name of its own; the close button of every full-screen
# ad has the same name, so scripts close whichever is on screen.
CAPTION_ROOM = 110  # canvas units along the bottom of a full-screen ad kept for its caption
def _full_screen_ad(root, picture, caption):
    close = ui.button("UI_Button_AdClose", "X", (128, 128), (-40, 40), (1, 0), [f"{root}/HouseAdView.Close()"],
                      colour=ui.RED, frame_sprite=None, press=False, caption_size=56)
    close["components"][1] = ui.image("UI/Button", ui.RED)  # square: the sprite scales evenly
    ad = ui.element("Picture", ui.fitted(ui.rt((1536, 864))), [ui.image(picture, aspect=True)], [
        ui.element("Badge", ui.rt((120, 60), (24, 24), (0, 0)), [ui.image("UI/Bar", ui.YELLOW, raycast=False)],
                   [ui.label("Text", "AD", size=40, colour=ui.INK, shadow=False)]),
        close,
    ])
    return obj(root, [
        comp("Canvas", referenceResolution=ui.REFERENCE, matchWidthOrHeight=0.5, sortOrder=100),
        comp("HouseAdView", closeButton=f"{root}/Stage/Picture/UI_Button_AdClose"),
    ], [
        ui.element("Backdrop", ui.fill(), [ui.image(colour="#05060cdd")]),
        # The picture, and with it the close button, shrinks to whatever screen it is shown on,
        # above the caption.
        ui.region("Stage", (0, 0), (1, 1), [ad], inset=(0, 0, 0, CAPTION_ROOM)),
        ui.label("Caption", caption, ui.fitted(ui.rt((1000, 70), (0, -36), (0.5, 1))), 40, ui.WHITE),
    ])


def _banner(root, top):
    anchor = (0.5, 0) if top else (0.5, 1)
    return obj(root, [comp("Canvas", referenceResolution=ui.REFERENCE, matchWidthOrHeight=0.5, sortOrder=90)], [
        ui.element("Strip", ui.fitted(ui.rt((1100, 150), (0, 0), anchor), 0), [ui.image("UI/Bar", "#16213a")], [
            ui.element("Picture", ui.rt((267, 150), (0, 0), (0, 0.5)), [ui.image("UI/Ad_House_1", aspect=True)]),
            ui.label("Text", "Blockside: build, break, loot!", ui.rt((780, 70), (-30, -26), (1, 0.5)), 44, ui.YELLOW),
            ui.label("Play", "Play free now", ui.rt((780, 50), (-30, 34), (1, 0.5)), 32, ui.WHITE, shadow=False),
            ui.element("Badge", ui.rt((70, 40), (4, 4), (0, 0)), [ui.image("UI/Bar", ui.YELLOW, raycast=False)],
                       [ui.label("Text", "AD", size=28, colour=ui.INK, shadow=False)]),
        ]),
    ])


def generate(out):
    out.resource("Prefabs/UniversalComponents", universal_components(), ".prefab.json")
    out.resource("Prefabs/Block_Instantiatable", block_instantiatable(), ".prefab.json")
    out.resource("Prefabs/Block_TempPlacement", block_temp_placement(), ".prefab.json")
    out.resource("Prefabs/Block_Pickup", block_pickup(out), ".prefab.json")
    world.templates(out)
    loot.template(out)
    out.resource("Prefabs/Ads/HouseInterstitial",
                 _full_screen_ad("HouseAd_Interstitial", "UI/Ad_House_1", "Advertisement"), ".prefab.json")
    out.resource("Prefabs/Ads/HouseRewarded",
                 _full_screen_ad("HouseAd_Rewarded", "UI/Ad_House_2", "Watch to the end to earn 1000 coins"),
                 ".prefab.json")
    out.resource("Prefabs/Ads/HouseBannerTop", _banner("HouseAd_BannerTop", True), ".prefab.json")
    out.resource("Prefabs/Ads/HouseBannerBottom", _banner("HouseAd_BannerBottom", False), ".prefab.json")
