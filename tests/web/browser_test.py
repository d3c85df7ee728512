#!/usr/bin/python3
"""The web build played in a real browser: Debian's Chromium, headless, driven in real time.

    /usr/bin/python3 tests/web/browser_test.py [PAGE_DIR] [--screenshot FILE] [TEST...]

Serves PAGE_DIR (build/web) on 127.0.0.1 as scripts/web/serve.py does and plays as players
would. With keys and mouse: the game open in one window, a second window of the same profile
finds it open there and takes it over, while the first stops and writes nothing; the second
accepts the consent popup, starts a new game, names the character in the creator and plays into
the world; the screenshots follow the game (the world, not the loading screen or the ad's last
frame, and a picture a walk moves); it saves; a fresh window finds the save and the consent
and loads the save; a save after the site's data was cleared lasts, and one the browser's
full storage refuses says so. On a touch screen: the name is typed into the page's screen
keyboard (its text input), with an input method's composition of Chinese letters, which makes
the page fetch the fallback font, and only then; the on-screen buttons walk. Keys past the
first few (letters, digits, F5, Shift) rebind through the page's canvas.
Each of the game's files blocked in turn: the page names it, and Retry starts the game once it
is let through; after that visit the page starts offline. Input goes through the browser (mouse
clicks, taps, keys); the game's state is read through the page's hook (Module.blocksideQuery),
never guessed from pixels alone. In a generated world chosen in the creator (a seed typed, the
small size), a house is built with the mouse: blocks broken and collected, equipped and placed; it
is saved, the world folder lands in IndexedDB, and a fresh window loads the same world, blocks and
picture. The server's compressed answers are checked without a browser.
"""

import gzip
import json
import os
import sys
import tempfile
import threading
import time
import unittest
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
sys.path.insert(0, HERE)

import png  # noqa: E402
import serve  # noqa: E402
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

PAGE_DIR = os.path.join(ROOT, "build", "web")
SCREENSHOT = None
NAME = "Webby"
LOADING_SCREEN = (42, 75, 124)  # the colour that fills the loading screen
# A name DejaVu has no letters for, and the file the page fetches for them.
CHINESE = "王明"
FALLBACK_FONT = "/files/DroidSansFallbackFull.ttf"
NAME_ON_PHONE = "W" + CHINESE
# Software WebGL in a shared CI machine is slow: the world scene takes seconds to load.
TIMEOUT = 90
GAME_FILES = ("blockside.js", "blockside.wasm", "blockside.data")
SAVED = "Game saved!"
# The generated world the house is built in: its seed and the small size, and the digest of its
# cells as the desktop game makes them (tests/scripts/generated_world.txt).
SEED, SMALL = 42, (4200, 1200)
FRESH_DIGEST = "e086196a34502107"
SKY = (143, 208, 245)  # the world camera's clear colour
# The house, in cells from the block the character starts on (x right, y up): a trench dug from
# there to the right, the block under the character first (it falls in onto the pick-up), then
# each next one beside its feet, whose hole it walks into to collect the pick-up, the hole's far
# wall stopping it; then a wall on the trench's far edge and a roof over its end, each block
# placed against the one before.
TRENCH = [(0, 0), (1, 0), (2, 0), (3, 0)]
HOUSE = [((4, 0), (4, 1)), ((4, 1), (4, 2)), ((4, 2), (3, 2)), ((3, 2), (2, 2))]
# Reads the keys of the records in the page's IndexedDB store of the data directory.
STORED_FILES = """var done = arguments[0], request = indexedDB.open('/data');
  request.onsuccess = function () {
    var db = request.result;
    try {
      var keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = function () { db.close(); done(keys.result); };
    } catch (e) { db.close(); done([]); }
  };
  request.onerror = function () { done([]); };"""


def chromium(profile, touch=False):
    """Headless Chromium; with `touch`, as a phone: a touch screen, whose pointer is a finger."""
    options = webdriver.ChromeOptions()
    if touch:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": 800, "height": 400, "pixelRatio": 1.0, "touch": True}})
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--window-size=1280,720", "--autoplay-policy=no-user-gesture-required",
                     f"--user-data-dir={profile}"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    """The game's page in the browser, with its hook and its canvas."""

    def __init__(self, driver, url):
        self.driver, self.url = driver, url
        self.window = None

    def open(self, reload=False, game=True):
        """Loads the page in the current window, and waits for the game unless not `game`."""
        if reload:
            self.driver.refresh()
        else:
            self.driver.get(self.url)
        self.window = self.driver.current_window_handle
        if game:
            self.wait_game()

    def focus(self):
        """Makes this page's window the one the driver speaks to."""
        self.driver.switch_to.window(self.window)

    def wait_game(self):
        self.wait(lambda: self.driver.execute_script("return !!(window.Module && Module.blocksideQuery)"),
                  "the game to start in the page")

    def notice(self):
        """The page's own message and its button's label, while it shows one."""
        return self.driver.execute_script("""var button = document.getElementById('action');
            return button.hidden ? null : [document.getElementById('status').textContent, button.textContent];""")

    def wait_notice(self, words):
        self.wait(lambda: words in (self.notice() or [""])[0], f"the page to say {words!r}")
        return self.notice()

    def press_notice_button(self):
        self.driver.find_element(By.ID, "action").click()

    def writes_done(self):
        return self.driver.execute_script("return Module.dataWritesDone")

    def stored_files(self):
        return self.driver.execute_async_script(STORED_FILES)

    def wait(self, condition, what, timeout=TIMEOUT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.2)
        raise AssertionError(f"timed out after {timeout} s waiting for {what}; last state: {self.brief()}\n"
                             f"browser log:\n{self.log()}")

    def ask(self, question):
        return json.loads(self.driver.execute_script("return Module.blocksideQuery(arguments[0])", question))

    def dump(self):
        return self.ask("dump")

    def brief(self):
        try:
            d = self.dump()
            state = {k: d.get(k) for k in ("scene", "frame", "saveFileExists", "ads", "pickups")}
            if d.get("character"):
                state["character"] = d["character"]["position"]
            state["dataWrites"] = self.driver.execute_script(
                "return [Module.dataWritesDone, Module.dataWritePending()]")
            return json.dumps(state)
        except Exception as e:  # the page may be gone
            return f"(no state: {e})"

    def log(self):
        return "\n".join(entry["message"] for entry in self.driver.get_log("browser"))

    def element_point(self, name):
        """The centre of the UI element NAME in the page's CSS pixels, once it is on screen and
        stands still: a window that opens slides or grows into place, and a click aimed at one of
        its buttons on the way lands on another."""
        seen = [None]

        def settled():
            was, seen[0] = seen[0], self.ask(f"press {name}")
            return seen[0] is not None and seen[0] == was
        self.wait(settled, f"the element {name} on screen, standing still")
        x, y = seen[0]
        canvas = self.driver.find_element(By.ID, "canvas")
        # The hook speaks in drawable pixels.
        scale = self.driver.execute_script("var c = arguments[0]; return c.clientWidth / c.width;", canvas)
        return canvas, x * scale, y * scale

    def click_element(self, name):
        """Clicks the centre of the UI element NAME with the mouse."""
        canvas, x, y = self.element_point(name)
        # The mouse moves in offsets from the canvas's centre.
        width, height = canvas.size["width"], canvas.size["height"]
        ActionChains(self.driver).move_to_element_with_offset(canvas, int(x - width / 2),
                                                              int(y - height / 2)).click().perform()

    def world_point(self, x, y, z=0):
        """Where the main camera shows the world point (x, y, z), in the canvas's CSS pixels."""
        point = self.ask(f"screen-point {x} {y} {z}")
        if point is None:
            raise AssertionError(f"the world point {(x, y, z)} is not in front of the camera")
        canvas = self.driver.find_element(By.ID, "canvas")
        scale = self.driver.execute_script("var c = arguments[0]; return c.clientWidth / c.width;", canvas)
        return canvas, point[0] * scale, point[1] * scale

    def click_world(self, x, y, z=0):
        """Clicks with the mouse where the world point (x, y, z) shows, as click-world does."""
        canvas, px, py = self.world_point(x, y, z)
        width, height = canvas.size["width"], canvas.size["height"]
        ActionChains(self.driver).move_to_element_with_offset(canvas, int(px - width / 2),
                                                              int(py - height / 2)).click().perform()

    def wait_camera_still(self):
        """Waits for the following camera to come to rest, so that a point aimed at stays put."""
        def still():
            before = self.dump()["camera"]["position"]
            time.sleep(0.2)
            return max(abs(a - b) for a, b in zip(before, self.dump()["camera"]["position"])) < 0.01
        self.wait(still, "the camera to come to rest")

    def blocks(self, dump=None):
        """The blocks near the character, by cell: {(x, y): name} (of `dump`, or of the game now)."""
        listed = (dump or self.dump())["blocks"]["list"]
        return {(round(b["position"][0]), round(b["position"][1])): b["name"] for b in listed}

    def clear_field(self, name):
        """Deletes the text of the field NAME with Backspace, once it has the focus (the frame after
        the click), a key at a time: the field takes one deletion a frame."""
        end = time.monotonic() + TIMEOUT
        text = self.ask(f"text {name}")
        while text:
            if time.monotonic() > end:
                raise AssertionError(f"Backspace never emptied {name}: {text!r} is left")
            ActionChains(self.driver).send_keys(Keys.BACKSPACE).perform()
            time.sleep(0.1)
            text = self.ask(f"text {name}")

    def click_until(self, name, condition, what):
        """Clicks NAME until `condition` holds: on a slow machine a window may still be opening
        (and not yet taking clicks) when its button first shows."""
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            self.click_element(name)
            try:
                return self.wait(condition, what, timeout=10)
            except AssertionError:
                pass
        raise AssertionError(f"clicking {name} never brought {what}; last state: {self.brief()}")

    def cues(self, cue):
        return sum(entry["cue"] == cue for entry in self.dump()["log"]["cues"])

    def save(self):
        """Saves through the world's save window; returns the saved message once it shows."""
        opened, shown = self.cues("SaveWindow_Open"), self.cues("SaveText_ShowMessage")
        self.click_until("UI_Button_Save", lambda: self.cues("SaveWindow_Open") > opened, "the save window")
        self.click_until("UI_Button_SaveYes", lambda: self.cues("SaveText_ShowMessage") > shown, "the save's message")
        return self.ask("text UI_Text_Saved")

    def tap_element(self, name):
        """Taps the centre of the UI element NAME with a finger."""
        _, x, y = self.element_point(name)
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pause(0.1).pointer_up()
        actions.perform()

    def type(self, text):
        """Types as a person does, a key at a time, a frame or more apart."""
        time.sleep(0.5)  # the field takes the focus in the frame after the click
        for character in text:
            ActionChains(self.driver).send_keys(character).perform()
            time.sleep(0.05)

    def close_any_ad(self, tap=False, screenshot=None):
        """Closes the house advertisement when one shows (the menus ask for one). Its close
        button takes clicks only after a few seconds, so it is clicked until the ad goes. With
        `screenshot`, the ad's picture is kept in that file and returned (None when none showed)."""
        time.sleep(0.5)
        end = time.monotonic() + TIMEOUT
        shot = self.screenshot_colours(screenshot) if screenshot and self.dump()["ads"]["showing"] else None
        while self.dump()["ads"]["showing"]:
            if time.monotonic() > end:
                raise AssertionError(f"the advertisement did not close; last state: {self.brief()}")
            if self.ask("press UI_Button_AdClose") is not None:
                (self.tap_element if tap else self.click_element)("UI_Button_AdClose")
            time.sleep(1)
        return shot

    def fetched(self, path):
        """Whether the page has asked the server for the file at `path`."""
        return self.driver.execute_script(
            "return performance.getEntriesByType('resource').some(e => e.name.endsWith(arguments[0]))", path)

    def wait_scene(self, scene):
        self.wait(lambda: self.dump()["scene"] == scene, f"the scene {scene}")

    def screenshot_colours(self, file):
        self.driver.save_screenshot(file)
        with open(file, "rb") as f:
            width, height, rows = png.read_pixels(f.read())
        return width, height, rows


def compressed(file_size, entry):
    """Whether a resource came compressed: with a content coding, and fewer bytes on the wire
    than the file holds."""
    return (entry.get("contentEncoding") in ("br", "gzip") and entry["decodedBodySize"] == file_size
            and entry["encodedBodySize"] < 0.6 * file_size)


def block_list(dump):
    return sorted((block["name"], tuple(block["position"])) for block in dump["blocks"]["list"])


def colour_distance(a, b):
    return sum(abs(p - q) for p, q in zip(a, b))


class BrowserPlayTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.isfile(os.path.join(PAGE_DIR, "blockside.wasm")),
                        f"no web build in {PAGE_DIR}: run scripts/web.sh --build-only first")
        self.server = serve.serve(PAGE_DIR, 0)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.profile = tempfile.TemporaryDirectory()
        self.driver = chromium(self.profile.name)
        self.page = Page(self.driver, f"http://127.0.0.1:{self.server.server_address[1]}/")

    def tearDown(self):
        self.driver.quit()
        self.server.shutdown()
        self.server.server_close()
        self.profile.cleanup()

    def test_one_game_per_profile_played_saved_and_found_again_and_saves_the_browser_refuses_say_so(self):
        first = self.page
        first.open()
        state = first.dump()
        self.assertEqual((state["scene"], state["platform"], state["saveFileExists"], state["ads"]["consent"]),
                         ("Scene_MainMenu", "web", False, None))
        self.check_the_game_came_compressed(first)

        # A second window of the same profile finds the game open in the first, and takes it.
        self.driver.switch_to.new_window("window")
        page = Page(self.driver, first.url)
        page.open(game=False)
        self.assertEqual(page.wait_notice("Blockside is already open in another tab."),
                         ["Blockside is already open in another tab.", "Play here"])
        page.press_notice_button()
        page.wait_game()
        first.focus()
        self.assertEqual(first.wait_notice("Blockside is open in another tab.")[1], "Play here")
        self.assertEqual([line for line in first.log().splitlines() if "status of 404" in line], [],
                         "a file the page asks for is missing (its icon?)")
        # The first stopped: its frames stand, and answering its consent popup writes nothing.
        frame = first.dump()["frame"]
        first.click_element("UI_Button_ConsentNo")
        time.sleep(0.5)
        self.assertEqual((first.dump()["frame"], first.dump()["ads"]["consent"], first.writes_done()), (frame, None, 0))
        page.focus()

        page.click_element("UI_Button_ConsentYes")
        page.wait(lambda: page.dump()["ads"]["consent"] is True, "the consent to be recorded")
        page.click_element("UI_Button_NewGame")
        page.close_any_ad()
        page.wait_scene("Scene_PlayerCreation")

        page.click_element("UI_InputField_Name")
        page.type(NAME)
        page.click_element("UI_Button_Play")
        ad = page.close_any_ad(screenshot=os.path.join(self.profile.name, "ad.png"))
        page.wait_scene("Scene_World_01")
        page.wait(lambda: page.dump()["character"] is not None, "the character in the world")
        self.assertEqual(page.dump()["saveMirror"]["characterName"], NAME)
        time.sleep(2)  # the loading screen fades out
        world = self.check_world_is_drawn()
        if ad:
            self.assert_picture_moved(ad, world, 0.5, "from the advertisement to the world")
        x = page.dump()["character"]["position"][0]
        ActionChains(self.driver).key_down("d").pause(1.0).key_up("d").perform()
        page.wait(lambda: page.dump()["character"]["position"][0] > x + 0.5, "the character to walk right")
        self.assert_picture_moved(world, self.screenshot("walked.png"), 0.03, "as the character walked")

        # The message shows once the save is written back to IndexedDB.
        writes = page.writes_done()
        self.assertEqual(page.save(), SAVED)
        self.assertGreater(page.writes_done(), writes)
        self.assertIn("/data/playerData.dat", page.stored_files())

        # Both windows closed, a fresh one finds the save and the consent.
        self.driver.switch_to.new_window("window")
        fresh = Page(self.driver, first.url)
        fresh.window = self.driver.current_window_handle
        for closing in (first, page):
            closing.focus()
            self.driver.close()
        fresh.focus()
        fresh.open()
        again = fresh.dump()
        self.assertEqual((again["scene"], again["saveFileExists"], again["ads"]["consent"]),
                         ("Scene_MainMenu", True, True), "the fresh window lost the save or the consent")
        self.assertEqual(again["saveMirror"]["characterName"], NAME)
        fresh.click_element("UI_Button_LoadGame")
        fresh.close_any_ad()
        fresh.wait_scene("Scene_World_01")
        fresh.wait(lambda: fresh.dump()["character"] is not None, "the loaded character in the world")
        self.page = fresh
        self.check_saves_after_the_site_data_is_cleared()

    def check_saves_after_the_site_data_is_cleared(self):
        """The site's data cleared while the game is open: the next save opens the database anew
        and lasts; with the browser's storage full, a save says it could not be saved, and the
        next one, with room again, is saved."""
        page, origin = self.page, self.page.url.rstrip("/")

        def clear():
            self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "indexeddb"})
            page.wait(lambda: page.stored_files() == [], "the cleared database")

        clear()
        self.assertEqual(page.save(), SAVED)
        self.assertIn("/data/playerData.dat", page.stored_files())
        self.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
        clear()  # a database opened under the tiny quota
        self.assertEqual(page.save(), "Could not save the game:\nthe browser's storage for this site is full")
        self.assertEqual(page.stored_files(), [])
        self.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": origin})
        self.assertEqual(page.save(), SAVED)
        self.assertIn("/data/playerData.dat", page.stored_files())

    def test_a_touch_screen_plays_as_a_phone_typing_into_the_screen_keyboard(self):
        self.driver.quit()
        self.driver = chromium(self.profile.name, touch=True)
        page = self.page = Page(self.driver, self.page.url)
        page.open()
        self.assertEqual(page.dump()["platform"], "phone")
        page.tap_element("UI_Button_ConsentNo")
        page.wait(lambda: page.dump()["ads"]["consent"] is False, "the tapped consent to be recorded")
        page.tap_element("UI_Button_NewGame")
        page.close_any_ad(tap=True)
        page.wait_scene("Scene_PlayerCreation")

        # The tap on the name field focuses the page's text input, which raises a phone's
        # keyboard; what is typed there becomes the field's text, and Enter ends the editing.
        keyboard = self.driver.find_element(By.ID, "keyboard")
        self.tap_name_field()
        keyboard.send_keys("Wxb")
        page.wait(lambda: keyboard.get_attribute("value") == "Wxb" and self.keyboard_shows(), "the typed text")
        keyboard.send_keys(Keys.ENTER)
        page.wait(lambda: not self.keyboard_shows(), "the keyboard to go after Enter")
        # Tapped again, the input holds the field's text: deleting, composing with an input
        # method and typing go on from there.
        self.tap_name_field()
        self.assertEqual(keyboard.get_attribute("value"), "Wxb")
        keyboard.send_keys(Keys.BACKSPACE, Keys.BACKSPACE)
        page.wait(lambda: keyboard.get_attribute("value") == "W", "the deletions")
        self.assertFalse(page.fetched(FALLBACK_FONT), "the fallback font fetched before a name needed it")
        # Letters DejaVu lacks make the page fetch the fallback font.
        self.driver.execute_cdp_cmd("Input.imeSetComposition", {"text": "wang", "selectionStart": 4, "selectionEnd": 4})
        self.driver.execute_cdp_cmd("Input.insertText", {"text": CHINESE})
        page.wait(lambda: keyboard.get_attribute("value") == NAME_ON_PHONE, "the composed name")
        page.wait(lambda: page.fetched(FALLBACK_FONT), "the fallback font to be fetched")
        page.tap_element("UI_Button_Play")
        page.wait(lambda: not self.keyboard_shows(), "the keyboard to go when Play is pressed")
        page.close_any_ad(tap=True)
        page.wait_scene("Scene_World_01")
        page.wait(lambda: page.dump()["character"] is not None, "the character in the world")
        self.assertEqual(page.dump()["saveMirror"]["characterName"], NAME_ON_PHONE)
        self.assertNotIn("no fallback font", page.log())
        time.sleep(2)  # the loading screen fades out
        # The phone's on-screen buttons move the character.
        x = page.dump()["character"]["position"][0]
        world = self.check_world_is_drawn()
        _, bx, by = page.element_point("UI_Button_MoveRight")
        hold = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        hold.pointer_action.move_to_location(int(bx), int(by)).pointer_down().pause(1.0).pointer_up()
        hold.perform()
        page.wait(lambda: page.dump()["character"]["position"][0] > x + 0.5, "the character to walk right")
        self.assert_picture_moved(world, self.screenshot("walked.png"), 0.03, "as the character walked")

    def test_keys_past_the_first_few_rebind_in_the_browser(self):
        """Letters, digits, function keys and the modifiers reach rebinding through the page's
        canvas as through a window (the platform's one key table)."""
        page = self.page
        page.open()
        page.click_element("UI_Button_ConsentNo")
        page.wait(lambda: page.dump()["ads"]["consent"] is False, "the consent to be recorded")
        page.click_until("UI_Button_Settings", lambda: page.ask("press UI_Button_Bind_Left") is not None,
                         "the settings window")
        for key, name in (("j", "J"), ("5", "5"), (Keys.F5, "F5"), (Keys.SHIFT, "LeftShift"), ("a", "A")):
            page.click_element("UI_Button_Bind_Left")
            time.sleep(0.3)  # the window waits for the key from the frame after the click
            ActionChains(self.driver).key_down(key).pause(0.1).key_up(key).perform()
            page.wait(lambda: page.dump()["settings"]["bindings"]["left"] == name, f"walk left bound to {name}")
        self.assertEqual(page.dump()["scene"], "Scene_MainMenu", "a key the game took went on to the browser")

    def test_a_house_built_in_a_generated_world_is_saved_and_found_again_in_a_fresh_window(self):
        page = self.page
        page.open()
        page.click_element("UI_Button_ConsentNo")
        page.wait(lambda: page.dump()["ads"]["consent"] is False, "the consent to be recorded")
        page.click_element("UI_Button_NewGame")
        page.close_any_ad()
        page.wait_scene("Scene_PlayerCreation")
        page.click_element("UI_InputField_Name")
        page.type(NAME)
        page.click_until("UI_Button_NewWorld", lambda: page.ask("press UI_InputField_Seed") is not None,
                         "the world choice")
        page.click_element("UI_InputField_Seed")
        page.clear_field("UI_InputField_Seed")
        page.type(str(SEED))
        page.wait(lambda: page.ask("text UI_InputField_Seed") == str(SEED), f"the seed {SEED} typed")
        page.click_element("UI_Button_SizeSmall")
        page.click_element("UI_Button_WorldStart")
        page.close_any_ad()
        page.wait_scene("Scene_World_01")
        page.wait(lambda: page.dump()["character"] is not None, "the character in the generated world")
        self.assertEqual(page.dump()["world"], {"kind": "generated", "seed": SEED, "width": SMALL[0],
                                                "height": SMALL[1], "digest": FRESH_DIGEST})

        x, y = page.dump()["character"]["position"][:2]
        origin = (round(x), round(y - 1))  # the block the character stands on
        house = self.build_house(origin)
        page.wait_camera_still()
        built = page.dump()
        shot = self.screenshot("house.png")
        house_colours = self.block_colours(shot, house)
        self.assertEqual(page.save(), SAVED)
        self.assertEqual(self.stored_world_files(), page.driver.execute_script(
            "return FS.readdir('/data/world').filter(f => f[0] != '.').map(f => '/data/world/' + f).sort()"),
            "the world folder in IndexedDB is not the game's")
        self.assertIn("/data/world/world.manifest", self.stored_world_files())

        # The window closed, a fresh one of the same profile loads the world with its house.
        self.driver.switch_to.new_window("window")
        fresh = Page(self.driver, page.url)
        fresh.window = self.driver.current_window_handle
        page.focus()
        self.driver.close()
        fresh.focus()
        fresh.open()
        self.assertEqual(fresh.dump()["saveFileExists"], True)
        fresh.click_element("UI_Button_LoadGame")
        fresh.close_any_ad()
        fresh.wait_scene("Scene_World_01")
        fresh.wait(lambda: fresh.dump()["character"] is not None, "the loaded character in the world")
        self.page = fresh
        loaded = fresh.dump()
        self.assertEqual(loaded["world"], built["world"])
        self.assertNotEqual(loaded["world"]["digest"], FRESH_DIGEST)
        for axis, (was, now) in enumerate(zip(built["character"]["position"], loaded["character"]["position"])):
            self.assertAlmostEqual(was, now, places=3, msg=f"the character's position on axis {axis}")
        self.assertEqual(block_list(loaded), block_list(built))
        time.sleep(2)  # the loading screen fades out
        fresh.wait_camera_still()
        shot = self.check_world_is_drawn()
        for cell, before, after in zip(house, house_colours, self.block_colours(shot, house)):
            with self.subTest(cell=cell):
                self.assertLess(colour_distance(before, after), 24, "the loaded house is drawn otherwise")

    def build_house(self, origin):
        """Digs the trench and builds the house (TRENCH, HOUSE) from the cell `origin` with the
        mouse and keys: each trench block is broken and collected, then the blocks are equipped and
        placed. Returns the house's cells."""
        page = self.page
        ox, oy = origin
        for collected, (dx, dy) in enumerate(TRENCH, start=1):
            self.break_block((ox + dx, oy + dy))
            # The pick-up lies in the hole; the walk into it ends at its far wall.
            ActionChains(self.driver).key_down("d").perform()
            page.wait(lambda: self.blocks_in_inventory() == collected, f"{collected} blocks collected")
            ActionChains(self.driver).key_up("d").perform()
        page.click_until("UI_Button_Inventory", lambda: page.dump()["inventory"]["open"], "the inventory")

        # The slot's click may come while the window still opens, and go unheard: both again.
        def equip():
            page.click_element("UI_Slot_1")
            page.click_element("UI_Button_Use")
            page.wait(lambda: self.equipped_blocks() == len(TRENCH), "the blocks equipped", timeout=5)
        self.until(equip, "equipping the collected blocks")
        page.click_until("UI_Button_InventoryClose", lambda: not page.dump()["inventory"]["open"],
                         "the inventory closed")
        house = [(ox + dx, oy + dy) for _, (dx, dy) in HOUSE]
        for (dx, dy), cell in zip((against for against, _ in HOUSE), house):
            self.place_block((ox + dx, oy + dy), cell)
        blocks = page.blocks()
        self.assertEqual([blocks.get(cell) for cell in house], ["Grass Block"] * len(house))
        self.assertEqual([blocks.get((ox + dx, oy + dy)) for dx, dy in TRENCH], [None] * len(TRENCH))
        self.assertEqual(self.equipped_blocks(), 0)
        return house

    def select_block(self, cell):
        """Clicks the block at `cell` until it is the selected one (a click while the camera still
        glides may hit its neighbour)."""
        page, target = self.page, [cell[0], cell[1], 0]

        def select():
            page.click_world(*cell)
            page.wait(lambda: page.dump()["blocks"]["selected"] == target, f"the block at {cell} selected", timeout=2)
        self.until(select, f"clicking the block at {cell} to select it")

    def break_block(self, cell):
        page = self.page
        self.select_block(cell)

        def destroying_or_gone():
            state = page.dump()
            return state["blocks"]["destroying"] or cell not in page.blocks(state)
        page.click_until("UI_Button_DestroyBlock", destroying_or_gone, f"the block at {cell} breaking")
        page.wait(lambda: cell not in page.blocks(), f"the block at {cell} to break")

    def place_block(self, against, cell):
        """Selects the block `against`, presses create and clicks the marker at `cell`, until a
        block stands there."""
        page, marker = self.page, [cell[0], cell[1], 0]

        def place():
            self.select_block(against)
            page.click_element("UI_Button_CreateBlock")
            page.wait(lambda: marker in page.dump()["blocks"]["tempPlacements"], f"the marker at {cell}", timeout=5)
            page.click_world(*cell)
            page.wait(lambda: cell in page.blocks(), f"a block placed at {cell}", timeout=2)
        self.until(place, f"placing a block at {cell}")

    def until(self, attempt, what):
        """Makes `attempt` again until it holds (returns without an AssertionError)."""
        end = time.monotonic() + TIMEOUT
        while True:
            try:
                return attempt()
            except AssertionError:
                if time.monotonic() > end:
                    raise AssertionError(f"{what} never succeeded; last state: {self.page.brief()}")

    def blocks_in_inventory(self):
        return sum(slot["amount"] for slot in self.page.dump()["inventory"]["slots"] if slot["name"] == "Grass Block")

    def equipped_blocks(self):
        return self.page.dump()["inventory"]["equipment"]["block"]["amount"]

    def stored_world_files(self):
        return sorted(f for f in self.page.stored_files() if f.startswith("/data/world/"))

    def block_colours(self, shot, cells):
        """The mean colour of the middle of each block's front face on the screenshot `shot`."""
        _, _, rows = shot
        canvas = self.driver.find_element(By.ID, "canvas")
        left, top = canvas.location["x"], canvas.location["y"]
        colours = []
        for x, y in cells:
            _, x0, y0 = self.page.world_point(x - 0.3, y + 0.3, -0.5)
            _, x1, y1 = self.page.world_point(x + 0.3, y - 0.3, -0.5)
            pixels = [rows[int(top + py)][int(left + px)] for py in range(int(y0), int(y1), 4)
                      for px in range(int(x0), int(x1), 4)]
            colours.append(tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3)))
            self.assertGreater(colour_distance(colours[-1], SKY), 60, f"the block at {(x, y)} is not drawn")
        return colours

    def tap_name_field(self):
        self.page.tap_element("UI_InputField_Name")
        self.page.wait(self.keyboard_shows, "the screen keyboard to take the focus")

    def keyboard_shows(self):
        return self.driver.execute_script("return document.activeElement.id") == "keyboard"

    def test_a_blocked_download_is_named_retry_starts_the_game_and_then_it_starts_offline(self):
        page = self.page
        self.driver.execute_cdp_cmd("Network.enable", {})
        # The page's service worker would answer from its copy: the network must be asked.
        self.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        for file in GAME_FILES:
            with self.subTest(file=file):
                self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": [f"*/{file}"]})
                page.open(game=False)
                self.assertEqual(page.wait_notice(f"({file})"), [
                    f"Could not download the game's files ({file}). Check your connection and press Retry.", "Retry"])
                self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
                page.press_notice_button()
                page.wait_game()
                page.wait_scene("Scene_MainMenu")
        self.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
        page.wait(lambda: self.driver.execute_async_script("""var done = arguments[0];
            navigator.serviceWorker.getRegistration().then(r => done(!!(r && r.active)), () => done(false));"""),
                  "the service worker's copy of the build")
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        page.open()
        page.wait_scene("Scene_MainMenu")

    def check_the_game_came_compressed(self, page):
        entries = {os.path.basename(e["name"]): e for e in self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.toJSON())")}
        for file in GAME_FILES:
            size = os.path.getsize(os.path.join(PAGE_DIR, file))
            self.assertTrue(compressed(size, entries[file]), f"{file} came uncompressed: {entries[file]}")

    def screenshot(self, name):
        return self.page.screenshot_colours(os.path.join(self.profile.name, name))

    def assert_picture_moved(self, before, after, share, what):
        """At least `share` of the pixels differ clearly between two screenshots: the picture
        follows the game rather than showing a frame it left behind."""
        rows_a, rows_b = before[2][::2], after[2][::2]
        changed = sum(sum(abs(p - q) for p, q in zip(a, b)) > 24
                      for row_a, row_b in zip(rows_a, rows_b) for a, b in zip(row_a[::2], row_b[::2]))
        measured = changed / (len(rows_a) * len(rows_a[0][::2]))
        self.assertGreaterEqual(measured, share, f"the picture did not follow the game {what}: "
                                f"{measured:.1%} of the pixels changed")

    def check_world_is_drawn(self):
        """The world's screenshot: many colours, and not the loading screen that covers the world
        while it loads. Returns the screenshot."""
        file = SCREENSHOT or os.path.join(self.profile.name, "world.png")
        width, height, rows = shot = self.page.screenshot_colours(file)
        self.assertGreater(width * height, 0)
        pixels = [p for row in rows[::4] for p in row[::4]]
        colours = {p for p in pixels}
        # The world: sky, blocks of several materials, the character and the HUD, not one flat
        # colour (a blank or black canvas), and not the clear colour alone.
        self.assertGreater(len(colours), 40, f"the world screenshot {file} has {len(colours)} colours")
        commonest = max(colours, key=pixels.count)
        self.assertLess(pixels.count(commonest) / len(pixels), 0.7, f"the world screenshot {file} is mostly one colour")
        loading = sum(sum(abs(c - l) for c, l in zip(p, LOADING_SCREEN)) < 12 for p in pixels)
        self.assertLess(loading / len(pixels), 0.3, f"the world screenshot {file} shows the loading screen")
        return shot


class ServedCompressedTest(unittest.TestCase):
    """The server sends the build's precompressed copy that a browser accepts, with its
    Content-Encoding, and the file as it is to one that accepts none."""

    def test_each_file_goes_out_in_the_best_encoding_the_browser_accepts(self):
        server = serve.serve(PAGE_DIR, 0)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        brotli = os.path.isfile(os.path.join(PAGE_DIR, "blockside.wasm.br"))
        cases = [("gzip, deflate, br", "br" if brotli else "gzip"), ("gzip", "gzip"), ("br;q=0, gzip", "gzip"),
                 ("", None), ("gzip;q=0, br;q=0", None)]
        for file, content_type in zip(GAME_FILES, ("text/javascript", "application/wasm", "application/octet-stream")):
            with open(os.path.join(PAGE_DIR, file), "rb") as f:
                whole = f.read()
            for accept, coding in cases:
                with self.subTest(file=file, accept=accept):
                    request = urllib.request.Request(f"http://127.0.0.1:{server.server_address[1]}/{file}",
                                                     headers={"Accept-Encoding": accept})
                    with urllib.request.urlopen(request) as response:
                        body, headers = response.read(), response.headers
                    self.assertEqual(headers.get("Content-Encoding"), coding)
                    self.assertEqual(headers.get("Content-Type"), content_type)
                    self.assertIn("Accept-Encoding", headers.get("Vary", ""))
                    self.assertEqual(int(headers["Content-Length"]), len(body))
                    if coding == "gzip":
                        self.assertEqual(gzip.decompress(body), whole)
                    # The data is mostly compressed images and sounds since the world's blocks are
                    # rows of runs: gzip gains about a third on it, more on the code.
                    if coding:
                        self.assertLess(len(body), 0.8 * len(whole))
                    else:
                        self.assertEqual(body, whole)


if __name__ == "__main__":
    args = sys.argv[1:]
    if "--screenshot" in args:
        i = args.index("--screenshot")
        SCREENSHOT = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    if args and os.path.isdir(args[0]):
        PAGE_DIR = os.path.abspath(args.pop(0))
    unittest.main(argv=[sys.argv[0], "-v"] + args)  # the rest: the tests to run
