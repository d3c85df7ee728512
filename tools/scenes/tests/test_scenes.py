"""What the game looks up in the authored scenes: names, child positions, cue states, and that
closed windows start hidden rather than switched off.

    python3 -m unittest discover -s tools/scenes/tests
"""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from scenes import build, world  # noqa: E402

FILES = build.build()


def scene(name):
    return json.loads(FILES["Scenes/" + name + ".scene.json"])["objects"]


def walk(objects, parent_active=True):
    for o in objects:
        active = parent_active and o.get("active", True)
        yield o, active
        yield from walk(o.get("children", []), active)


def by_name(objects):
    found = {}
    for o, active in walk(objects):
        found.setdefault(o.get("name"), (o, active))
    return found


def component(o, type_name):
    return next((c for c in o.get("components", []) if c["type"] == type_name), None)


def states(o):
    animator = component(o, "Animator")
    if not animator:
        return set()
    controller = json.loads(FILES["Resources/" + animator["controller"] + ".animator.json"])
    return {s["name"] for layer in controller["layers"] for s in layer["states"]}


MENU_CUES = {
    "UI_Button_NewGame": {"Button_NewGame_ShiftRight", "Button_NewGame_ShiftLeft", "Button_Press"},
    "UI_Button_LoadGame": {"Button_LoadGame_ShiftRight", "Button_LoadGame_ShiftLeft", "Button_LoadGame_Press"},
    "UI_Window_NewSave": {"ConfirmNewGame_BG_Open", "ConfirmNewGame_BG_Close"},
    "UI_Text_NoSave": {"NoSaveExistsMsg_Open"},
    "LoadingScreen": {"LoadingScreen_Enlarge"},
}
CREATOR_CUES = {"UI_InputField_Name": {"PlayerNameInputField_InvalidName"}, "LoadingScreen": {"LoadingScreen_Enlarge"}}
WORLD_CUES = {
    "UI_HealthBar": {"HealthBar_Deduct", "HealthBar_Add"},
    "UI_Image_GameOverBackground": {"GameOverScreen_Alpha"},
    "UI_GameOverWindow": {"GameOver_Open"},
    "UI_Button_Respawn": {"Button_Press"},
    "UI_Button_Exit": {"Button_Press"},
    "UI_SaveWindow": {"SaveWindow_Open", "SaveWindow_Close"},
    "UI_Text_Saved": {"SaveText_ShowMessage"},
    "UI_LootWindow": {"LootWindow_Enlarge", "LootWindow_Shrink"},
    "UI_Button_MoveLeft": {"MoveLeftButton_Close", "MoveLeftButton_Open"},
    "UI_Button_MoveRight": {"MoveRightButton_Close", "MoveRightButton_Open"},
    "UI_Button_Jump": {"JumpButton_Close", "JumpButton_Open"},
    "UI_Button_Inventory": {"InventoryButton_Close", "InventoryButton_Open"},
    "UI_InventoryWindow": {"InventoryWindow_Open", "InventoryWindow_Close"},
    "UI_BlockManipulationWindow": {"BlockManipulation_Open", "BlockManipulation_Close"},
    "LoadingScreen": {"LoadingScreen_Enlarge"},
    **{f"UI_Button_Loot{k}": {"LootButton_Shrink"} for k in range(1, 6)},
}
WORLD_NAMED = [
    "UI_HealthBar", "UI_Image_GameOverBackground", "UI_GameOverWindow", "UI_SaveWindow", "UI_Text_Saved",
    "UI_LootWindow", "UI_Button_MoveLeft", "UI_Button_MoveRight", "UI_Button_Jump", "UI_Button_Inventory",
    "UI_InventoryWindow", "UI_BlockManipulationWindow", "UI_Text_TooltipName", "UI_Text_TooltipDescription",
    "UI_Image_TooltipIcon", "UI_Image_DestroyRatingIcon", "UI_Button_HeadItem", "UI_Button_TorsoItem",
    "UI_Button_RightHandItem", "UI_Button_LeftHandItem", "UI_Button_BlockItem", "UI_Text_CharacterName",
    "UI_Button_CreateBlock", "UI_Button_DestroyBlock", "UI_Button_ExitBlockManipulation", "UI_ProgressBar_BG",
    "UI_ProgressBar_MG", "LoadingScreen", "LoadingScreen_LoadingBar", "UI_Button_Save", "UI_Button_SaveYes",
    "UI_Button_SaveNo", "UI_Button_InventoryClose", "UI_Button_Use", "UI_Button_Delete",
] + [f"UI_Slot_{i}" for i in range(1, 28)]
# Closed at the start: their buttons must not be pressable before the opening cue.
HIDDEN = ["UI_Window_NewSave", "LoadingScreen", "UI_GameOverWindow", "UI_SaveWindow", "UI_LootWindow",
          "UI_InventoryWindow", "UI_BlockManipulationWindow"]


class RegistryTest(unittest.TestCase):
    def check_active_with_cues(self, objects, cues):
        named = by_name(objects)
        for name, wanted in cues.items():
            with self.subTest(element=name):
                self.assertIn(name, named)
                o, active = named[name]
                self.assertTrue(active, "looked up by name, so it must be active")
                self.assertLessEqual(wanted, states(o))

    def test_every_cue_is_a_state_of_its_element(self):
        self.check_active_with_cues(scene("Scene_MainMenu"), MENU_CUES)
        self.check_active_with_cues(scene("Scene_PlayerCreation"), CREATOR_CUES)
        self.check_active_with_cues(scene("Scene_World_01"), WORLD_CUES)

    def test_world_elements_found_by_name_are_active(self):
        named = by_name(scene("Scene_World_01"))
        for name in WORLD_NAMED:
            with self.subTest(element=name):
                self.assertIn(name, named)
                self.assertTrue(named[name][1])

    def test_children_at_the_positions_the_registry_reads(self):
        named = by_name(scene("Scene_World_01"))
        children = lambda name: [c["name"] for c in named[name][0].get("children", [])]
        self.assertEqual(children("UI_GameOverWindow")[1:3], ["UI_Button_Respawn", "UI_Button_Exit"])
        self.assertEqual(children("UI_LootWindow")[2:7], [f"UI_Button_Loot{k}" for k in range(1, 6)])
        self.assertIsNotNone(component(named["UI_HealthBar"][0]["children"][0], "Image"))
        self.assertIsNotNone(component(named["UI_Image_DestroyRatingIcon"][0]["children"][0], "Text"))
        for name in ["UI_Button_HeadItem", "UI_Button_TorsoItem", "UI_Button_RightHandItem", "UI_Button_LeftHandItem",
                     "UI_Button_BlockItem"] + [f"UI_Slot_{i}" for i in range(1, 28)]:
            with self.subTest(element=name):
                first, second = named[name][0]["children"][:2]
                self.assertIsNotNone(component(first, "Image"))
                self.assertIsNotNone(component(second, "Text"))
        for k in range(1, 6):
            icon, amount = named[f"UI_Button_Loot{k}"][0]["children"][:2]
            self.assertIsNotNone(component(icon, "Image"))
            self.assertIsNotNone(component(amount, "Text"))

    def test_toggles_and_sliders_have_the_children_they_show_their_value_on(self):
        # The engine's Toggle and Slider look for these among their own children only.
        wanted = {"Toggle": {"Checkmark"}, "Slider": {"Fill", "Handle"}}
        for scene_name in ("Scene_MainMenu", "Scene_PlayerCreation", "Scene_World_01"):
            for o, _ in walk(scene(scene_name)):
                for type_name, names in wanted.items():
                    if component(o, type_name):
                        with self.subTest(scene=scene_name, element=o["name"]):
                            self.assertLessEqual(names, {c["name"] for c in o.get("children", [])})

    def test_closed_windows_start_at_zero_scale(self):
        for scene_name in ("Scene_MainMenu", "Scene_PlayerCreation", "Scene_World_01"):
            named = by_name(scene(scene_name))
            for name in HIDDEN:
                if name in named:
                    with self.subTest(scene=scene_name, element=name):
                        self.assertEqual(named[name][0].get("scale"), [0, 0, 1])

    def test_every_window_and_ad_shrinks_to_fit_the_screen(self):
        windows = {
            "Scene_MainMenu": ["UI_Window_NewSave", "Window", "Title", "MenuButtons", "UI_Window_Settings"],
            "Scene_PlayerCreation": ["SidePanel", "PlayButtons", "UI_Window_WorldChoice"],
            "Scene_World_01": ["UI_GameOverWindow", "UI_SaveWindow", "UI_LootWindow", "UI_InventoryWindow",
                               "UI_BlockManipulationWindow", "UI_Window_Settings", "PlayerCard", "TopRightButtons"],
        }
        fitted = lambda o: component(o, "RectTransform").get("fitInParent") is True
        for scene_name, names in windows.items():
            named = by_name(scene(scene_name))
            for name in names:
                o = named[name][0]
                # These windows are a backdrop over the screen; the panel is what fits.
                if name in ("UI_Window_Settings", "UI_Window_WorldChoice"):
                    o = o["children"][0]
                with self.subTest(scene=scene_name, element=name):
                    self.assertTrue(fitted(o))
        for ad in ("HouseInterstitial", "HouseRewarded", "HouseBannerTop", "HouseBannerBottom"):
            named = by_name([json.loads(FILES["Resources/Prefabs/Ads/" + ad + ".prefab.json"])])
            with self.subTest(ad=ad):
                self.assertTrue(fitted(named["Picture" if "Banner" not in ad else "Strip"][0]))

    def test_main_menu_comes_first_and_ui_locate_after_it(self):
        roots = [o["name"] for o in scene("Scene_MainMenu")]
        self.assertEqual(roots[0], "MainMenu")
        self.assertLess(roots.index("MainMenu"), roots.index("UI_Locate"))


class WorldTest(unittest.TestCase):
    def test_spawn_point_stands_on_solid_ground(self):
        cells = world.read_map()
        # The capsule (radius 0.3) over x = 13.8 rests on columns 13 and 14.
        for x in (13, 14):
            self.assertEqual(world.surface_height(cells, x), 26.5)

    def test_the_map_is_wide_with_pads_and_lava(self):
        cells = world.read_map()
        self.assertGreaterEqual(world.width(cells), 200)
        pads = [o for o in scene("Scene_World_01") if o.get("name") == "JumpPad"]
        self.assertGreaterEqual(len(pads), 3)
        for pad in pads:
            self.assertTrue(component(pad, "BoxCollider")["isTrigger"])
            self.assertGreater(component(pad, "JumpPadInfo")["bounceHeight"], 0)
        self.assertTrue(any(o["name"].startswith("Lava_") for o in scene("Scene_World_01")))

    def test_head_and_body_materials_sort_in_list_order(self):
        for folder in ("PlayerMaterials/Head/", "PlayerMaterials/Body/"):
            names = [p for p in FILES if p.startswith("Resources/" + folder)]
            self.assertEqual(names, sorted(names))

    def test_the_inventory_refers_to_every_slot_and_attachment_point(self):
        objects = scene("Scene_World_01")
        roots = {o["name"]: o for o in objects}
        inventory = component(roots["Character"], "Inventory")
        self.assertEqual(len(inventory["items"]), 27)
        self.assertEqual(len(inventory["slots"]), 27)
        for field in ("slots", "headPosition", "torsoPosition", "rightHandPosition", "leftHandPosition"):
            for path in inventory[field] if field == "slots" else [inventory[field]]:
                node = {"children": objects}
                for name in path.split("/"):
                    node = next((c for c in node.get("children", []) if c.get("name") == name), None)
                    self.assertIsNotNone(node, f"{field}: {path}")
        database = roots["ItemDatabase"]
        self.assertEqual(database.get("tag"), "ItemDatabase")
        self.assertEqual(component(database, "Item_Database"), {"type": "Item_Database"}, "no authored records")

    def test_items_have_their_templates_and_materials(self):
        for name in ("Helmet", "Chest Plate", "Sword", "Torch"):
            self.assertIn(f"Resources/{name}.prefab.json", FILES)
        for name in ("Grass Block", "Stone Block", "Wood Block", "Leaves"):
            self.assertIn(f"Resources/{name}.material.json", FILES)

    def test_the_save_window_buttons_reach_the_save_flow(self):
        found = by_name(scene("Scene_World_01"))
        self.assertIn("SaveButton", found)
        for button, op in (("UI_Button_Save", "SaveMenu()"), ("UI_Button_SaveYes", "YesButton()"),
                           ("UI_Button_SaveNo", "NoButton()")):
            self.assertEqual(component(found[button][0], "Button")["onClick"], ["SaveButton/SaveButton." + op])


class PauseAndQuitTest(unittest.TestCase):
    def test_the_pause_buttons_reach_the_pause_component(self):
        found = by_name(scene("Scene_World_01"))
        self.assertIsNotNone(component(found["UI_Pause"][0], "PauseMenu"))
        for button, op in (("UI_Button_Pause", "Pause()"), ("UI_Button_PauseResume", "Resume()"),
                           ("UI_Button_PauseSettings", "OpenSettings()"), ("UI_Button_PauseQuit", "Quit()"),
                           ("UI_Button_QuitSave", "QuitSave()"), ("UI_Button_QuitNoSave", "QuitNoSave()"),
                           ("UI_Button_QuitBack", "QuitBack()")):
            with self.subTest(button=button):
                self.assertEqual(component(found[button][0], "Button")["onClick"], ["Canvas/UI_Pause/PauseMenu." + op])

    def test_the_pause_windows_start_off_between_the_worlds_windows_and_the_settings(self):
        found = by_name(scene("Scene_World_01"))
        for window in ("UI_Window_Pause", "UI_Window_QuitSave"):
            with self.subTest(window=window):
                self.assertFalse(found[window][1])
                self.assertEqual([c["name"] for c in found[window][0]["children"]], ["Panel"])
        self.assertIsNotNone(component(found["UI_Window_QuitSave"][0]["children"][0], "Image"))
        canvas = [c["name"] for c in found["Canvas"][0]["children"]]
        self.assertLess(canvas.index("UI_GameOverWindow"), canvas.index("UI_Pause"))
        self.assertLess(canvas.index("UI_Pause"), canvas.index("UI_Settings"))

    def test_the_menu_quits_and_the_creator_goes_back(self):
        quit_button = by_name(scene("Scene_MainMenu"))["UI_Button_Quit"]
        self.assertTrue(quit_button[1], "active: the main menu hides it where the game cannot quit")
        self.assertEqual(component(quit_button[0], "Button")["onClick"], ["MainMenu/MainMenu.QuitButton()"])
        back = by_name(scene("Scene_PlayerCreation"))["UI_Button_Back"][0]
        self.assertEqual(component(back, "Button")["onClick"], ["PlayerCreation/PlayerCreation.BackButton()"])


class BlockBuildingTest(unittest.TestCase):
    ITEM_BLOCKS = {"Grass Block", "Stone Block", "Wood Block", "Leaves"}

    def prefab(self, path):
        return json.loads(FILES["Resources/" + path + ".prefab.json"])

    def test_every_world_block_is_a_block_on_layer_8_named_after_its_item(self):
        # The blocks are the scene's block section, made from the block template on layer 8.
        section = json.loads(FILES["Scenes/Scene_World_01.scene.json"])["blocks"]
        self.assertGreater(sum(row.count(" ") + 1 for row in section["rows"]), 500)
        self.assertEqual(self.prefab("Prefabs/Block_Instantiatable")["layer"], 8)
        on_block_layer = {look["name"] for look in section["legend"] if look.get("layer", 8) == 8}
        self.assertEqual(on_block_layer, self.ITEM_BLOCKS)
        # Bedrock is in the grid but off the block layer, so no ray of the player selects it.
        self.assertIn({"name": "Bedrock", "material": "Materials/Bedrock", "layer": 0}, section["legend"])
        for look in section["legend"]:
            self.assertIn("Resources/" + look["material"] + ".material.json", FILES)
        # Only blocks are on the block layer: anything else there could be selected and broken.
        for o, _ in walk(scene("Scene_World_01")):
            self.assertNotEqual(o.get("layer"), 8, o.get("name"))
            self.assertNotIn("prefab", o, o.get("name"))

    def test_temp_placement_blocks_are_tagged_translucent_triggers_off_the_block_layer(self):
        t = self.prefab("Prefabs/Block_TempPlacement")
        self.assertEqual(t["tag"], "TempPlacementBlock")
        self.assertNotEqual(t.get("layer", 0), 8)
        self.assertTrue(component(t, "BoxCollider")["isTrigger"], "the character walks through it")
        material = json.loads(FILES["Resources/" + component(t, "MeshRenderer")["material"] + ".material.json"])
        self.assertTrue(material["transparent"])

    def test_the_pickup_flies_collides_and_shrinks(self):
        p = self.prefab("Prefabs/Block_Pickup")
        self.assertEqual(p["tag"], "Pickup")
        self.assertIsNotNone(component(p, "Rigidbody"))
        box, sphere = component(p, "BoxCollider"), component(p, "SphereCollider")
        self.assertFalse(box.get("isTrigger", False))
        self.assertTrue(sphere["isTrigger"])
        self.assertGreater(sphere["radius"], max(box["size"]) / 2, "it touches the character before it bumps it")
        self.assertIn("Block_Pickup_Shrink", states(p))
        self.assertIsNotNone(component(p["children"][0], "MeshRenderer"))

    def test_the_character_collects_and_edits_and_the_block_window_reaches_it(self):
        character = next(o for o in scene("Scene_World_01") if o["name"] == "Character")
        types = [c["type"] for c in character["components"]]
        self.assertLess(types.index("Inventory"), types.index("Inventory_PickUpItem"))
        self.assertLess(types.index("Player_Controller"), types.index("Player_BlockManipulation"),
                        "the walk of a frame is known before the destroy checks it")
        found = by_name(scene("Scene_World_01"))
        for button, op in (("UI_Button_CreateBlock", "CreateButton()"), ("UI_Button_DestroyBlock", "DestroyButton()"),
                           ("UI_Button_ExitBlockManipulation", "ExitButton()")):
            self.assertEqual(component(found[button][0], "Button")["onClick"],
                             ["Character/Player_BlockManipulation." + op])


if __name__ == "__main__":
    unittest.main()


class LootBoxTest(unittest.TestCase):
    def test_a_box_at_every_x_of_the_map_with_what_the_loot_components_use(self):
        boxes = [o for o in scene("Scene_World_01") if o.get("name") == "LootBox"]
        xs = sorted((x, y) for x, y, letter in world.read_map() if letter == "X")
        self.assertEqual(sorted((b["position"][0], b["position"][1] + 0.5) for b in boxes), xs)
        for box in boxes:
            with self.subTest(box=box["position"]):
                self.assertTrue(component(box, "BoxCollider")["isTrigger"])
                self.assertIsNotNone(component(box, "LootSystem_LootBox"))
                self.assertIn("LootBox_Shrink", states(box))
                chime = component(box, "AudioSource")
                self.assertTrue(chime["loop"] and chime["playOnAwake"] and chime["spatial"])
                self.assertTrue(os.path.exists(os.path.join(world.CONTENT, "Resources", chime["clip"] + ".wav")))
                children = box["children"]
                self.assertLessEqual({"LootBoxTop_Open", "LootBoxTop_Close"}, states(children[1]))
                self.assertFalse(component(children[2], "ParticleSystem")["playOnAwake"], "sparkles wait for the lid")
                self.assertTrue(component(children[3], "ParticleSystem")["playOnAwake"], "the glow shows the box")

    def test_loot_buttons_call_the_character_loot_system(self):
        named = by_name(scene("Scene_World_01"))
        for k in range(1, 6):
            self.assertEqual(component(named[f"UI_Button_Loot{k}"][0], "Button")["onClick"],
                             [f"Character/LootSystem.LootButton{k}()"])
        character = named["Character"][0]
        self.assertIsNotNone(component(character, "LootSystem"))
        self.assertIsNotNone(component(character, "AudioListener"))
