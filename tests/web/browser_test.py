#!/usr/bin/python3
"""The web build played in a real browser: Debian's Chromium, headless, driven in real time.

    /usr/bin/python3 tests/web/browser_test.py [PAGE_DIR] [--screenshot FILE] [TEST...]

Serves PAGE_DIR (build/web) on 127.0.0.1 and plays as a new player would: accepts the consent
popup, starts a new game, names the character in the creator and plays into the world; checks
that the screenshots follow the game (the world, not the loading screen or the ad's last frame,
and a picture a walk moves); saves; reloads the page and finds the save (and the consent) again,
then loads it into the world. A Chinese name makes the page fetch the fallback font, and only
then. Input goes through the browser (mouse clicks and typing on the
page); the game's state is read through the page's hook (Module.blocksideQuery), never guessed
from pixels alone.
"""

import json
import os
import sys
import tempfile
import threading
import time
import unittest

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

PAGE_DIR = os.path.join(ROOT, "build", "web")
SCREENSHOT = None
NAME = "Webby"
LOADING_SCREEN = (42, 75, 124)  # the colour that fills the loading screen
# A name DejaVu has no letters for, and the file the page fetches for them.
CHINESE = "王明"
FALLBACK_FONT = "/files/DroidSansFallbackFull.ttf"
# Software WebGL in a shared CI machine is slow: the world scene takes seconds to load.
TIMEOUT = 90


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

    def open(self, reload=False):
        if reload:
            self.driver.refresh()
        else:
            self.driver.get(self.url)
        self.wait(lambda: self.driver.execute_script("return !!(window.Module && Module.blocksideQuery)"),
                  "the game to start in the page")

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
            state = {k: d.get(k) for k in ("scene", "frame", "saveFileExists", "ads")}
            state["dataWrites"] = self.driver.execute_script(
                "return [Module.dataWritesDone, Module.dataWritePending()]")
            return json.dumps(state)
        except Exception as e:  # the page may be gone
            return f"(no state: {e})"

    def log(self):
        return "\n".join(entry["message"] for entry in self.driver.get_log("browser"))

    def element_point(self, name):
        """The centre of the UI element NAME in the page's CSS pixels, once it is on screen."""
        self.wait(lambda: self.ask(f"press {name}") is not None, f"the element {name} on screen")
        x, y = self.ask(f"press {name}")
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

    def cue_played(self, cue):
        return any(entry["cue"] == cue for entry in self.dump()["log"]["cues"])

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

    def test_a_new_player_plays_into_the_world_saves_and_finds_the_save_after_a_reload(self):
        page = self.page
        page.open()
        first = page.dump()
        self.assertEqual((first["scene"], first["platform"], first["saveFileExists"], first["ads"]["consent"]),
                         ("Scene_MainMenu", "web", False, None))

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

        # The creator saved already: this save is seen by its message, and by a write-back to
        # IndexedDB after it.
        writes = page.driver.execute_script("return Module.dataWritesDone")
        page.click_until("UI_Button_Save", lambda: page.cue_played("SaveWindow_Open"), "the save window")
        page.click_until("UI_Button_SaveYes", lambda: page.cue_played("SaveText_ShowMessage"), "the save's message")
        page.wait(lambda: page.dump()["saveFileExists"], "the save file")
        page.wait(lambda: page.driver.execute_script(
            "return Module.dataWritesDone > arguments[0] && !Module.dataWritePending()", writes),
            "the save to be written back to IndexedDB")

        page.open(reload=True)
        again = page.dump()
        self.assertEqual((again["scene"], again["saveFileExists"], again["ads"]["consent"]),
                         ("Scene_MainMenu", True, True), "the reloaded page lost the save or the consent")
        self.assertEqual(again["saveMirror"]["characterName"], NAME)
        page.click_element("UI_Button_LoadGame")
        page.close_any_ad()
        page.wait_scene("Scene_World_01")
        page.wait(lambda: page.dump()["character"] is not None, "the loaded character in the world")

    def test_a_touch_screen_plays_as_a_phone_with_taps_and_on_screen_buttons(self):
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
        page.tap_element("UI_InputField_Name")
        page.type(NAME)  # as from a keyboard attached to the tablet
        page.tap_element("UI_Button_Play")
        page.close_any_ad(tap=True)
        page.wait_scene("Scene_World_01")
        page.wait(lambda: page.dump()["character"] is not None, "the character in the world")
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

    def test_a_chinese_name_fetches_the_fallback_font_only_then(self):
        page = self.page
        page.open()
        page.click_element("UI_Button_ConsentNo")
        page.wait(lambda: page.dump()["ads"]["consent"] is False, "the consent to be recorded")
        page.click_element("UI_Button_NewGame")
        page.close_any_ad()
        page.wait_scene("Scene_PlayerCreation")
        page.click_element("UI_InputField_Name")
        page.type("Ann")
        time.sleep(1)
        self.assertFalse(page.fetched(FALLBACK_FONT), "fetched before a name needed it")
        page.type(CHINESE)
        page.wait(lambda: page.fetched(FALLBACK_FONT), "the fallback font to be fetched")
        time.sleep(1)
        page.driver.save_screenshot(SCREENSHOT or os.path.join(self.profile.name, "creator.png"))
        self.assertNotIn("no fallback font", page.log())
        page.click_element("UI_Button_Play")
        page.close_any_ad()
        page.wait_scene("Scene_World_01")
        self.assertEqual(page.dump()["saveMirror"]["characterName"], "Ann" + CHINESE)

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


if __name__ == "__main__":
    args = sys.argv[1:]
    if "--screenshot" in args:
        i = args.index("--screenshot")
        SCREENSHOT = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    if args and os.path.isdir(args[0]):
        PAGE_DIR = os.path.abspath(args.pop(0))
    unittest.main(argv=[sys.argv[0], "-v"] + args)  # the rest: the tests to run
