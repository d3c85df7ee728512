"""Tests of the include checker, on small trees written for each case.

    python3 -m unittest discover -s tools/tests
"""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr

sys.dont_write_bytecode = True
TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import check_includes  # noqa: E402

# (file, include line, breaks a rule)
CASES = [
    # Platform libraries outside their engine folder.
    ("game/player/Player_Controller.cpp", "#include <SDL2/SDL.h>", True),
    ("game/frame/SoundManager.cpp", "#include <AL/al.h>", True),
    ("game/menus/MainMenu.cpp", "#include <epoxy/gl.h>", True),
    ("game/menus/MainMenu.cpp", "#include <GL/gl.h>", True),
    ("game/player/Player_Controller.cpp", "#include <btBulletDynamicsCommon.h>", True),
    ("game/player/Player_Controller.cpp", "#include <BulletCollision/btBulletCollisionCommon.h>", True),
    ("game/player/Player_Controller.cpp", "#include <LinearMath/btVector3.h>", True),
    ("game/save/SaveFile.cpp", "#include <unistd.h>", True),
    ("game/save/SaveFile.cpp", "#  include <sys/stat.h>", True),
    ("game/save/SaveFile.cpp", "#include <dirent.h>", True),
    ("app/main.cpp", '#include "SDL.h"', True),
    ("engine/ui/Text.cpp", "#include <SDL2/SDL_keycode.h>", True),
    ("engine/render/Camera.cpp", "#include <epoxy/gl.h>", True),
    ("engine/audio/AudioSource.cpp", "#include <AL/alc.h>", True),
    ("engine/scene/SceneManager.cpp", "#include <btBulletCollisionCommon.h>", True),
    ("engine/core/Log.cpp", "#include <fcntl.h>", True),
    ("engine/audio/AudioSource.cpp", "#include <dlfcn.h>", True),
    ("engine/render/gl/GlRenderer.cpp", "#include <SDL2/SDL.h>", True),
    # Upward arrows between the layers.
    ("engine/core/World.cpp", '#include "game/save/SaveFile.h"', True),
    ("engine/ui/Ui.h", "#include <game/Game.h>", True),
    ("engine/runtime/Startup.cpp", '#include "app/Game.h"', True),
    ("game/Game.cpp", '#include "app/CommandLine.h"', True),
    # Inside the engine: a floor above, a peer on the same floor, a folder without a floor.
    ("engine/platform/NullPlatform.cpp", '#include "engine/render/RenderModule.h"', True),
    ("engine/core/World.h", '#include "engine/scene/Prefab.h"', True),
    ("engine/render/Camera.h", '#include "engine/physics/Ray.h"', True),
    ("engine/anim/Animator.cpp", '#include "engine/ads/Ads.h"', True),
    ("engine/grid/Grid.h", '#include "engine/core/Math.h"', True),
    ("engine/core/Math.h", '#include "engine/grid/Grid.h"', True),
    ("engine/ui/Ui.cpp", '#include "engine/platform/Platform.h"', False),
    ("engine/platforms/SdlPlatform.cpp", '#include "engine/render/GlRenderer.h"', False),
    ("engine/runtime/Startup.cpp", '#include "engine/platforms/NullPlatform.h"', False),
    ("engine/physics/detail/Queries.cpp", '#include "engine/physics/Physics.h"', False),
    ("game/blocks/BlockPlacement.cpp", '#include "engine/runtime/Systems.h"', False),
    # Game code and the services behind the table; the internals of an engine folder.
    ("game/blocks/BlockPlacement.cpp", '#include "engine/physics/Physics.h"', True),
    ("game/loot/LootSystem.cpp", '#include "engine/core/World.h"', True),
    ("game/frame/AnimationManager.cpp", '#include "engine/anim/Animation.h"', True),
    ("game/blocks/BlockPlacement.cpp", '#include "engine/physics/detail/PhysicsWorld.h"', True),
    ("engine/render/RenderScene.cpp", '#include "engine/physics/detail/BlockChunks.h"', True),
    ("engine/physics/CharacterController.cpp", '#include "engine/physics/detail/PhysicsWorld.h"', False),
    ("engine/runtime/Frame.cpp", '#include "engine/physics/Physics.h"', False),
    ("app/ScriptRunner.cpp", '#include "engine/core/World.h"', False),
    # Arrows back up between the game's folders, and the one the hub carries.
    ("game/inventory/InventoryWindow.cpp", '#include "game/player/Player_Controller.h"', True),
    ("game/inventory/Inventory.cpp", '#include "game/blocks/Player_BlockManipulation.h"', True),
    ("game/blocks/BlockPlacement.cpp", '#include "game/character/Character_Links.h"', True),
    ("game/save/SaveFunctions.cpp", '#include "game/inventory/Inventory.h"', True),
    ("game/frame/FrameTypes.cpp", '#include "game/menus/MenuTypes.h"', True),
    ("game/player/Player_Controller.cpp", '#include "game/newroom/Thing.h"', True),
    ("game/newroom/Thing.cpp", '#include "game/frame/Names.h"', True),
    ("game/frame/ScriptManager.cpp", '#include "game/save/Data_Management.h"', False),
    ("game/character/Character_Links.cpp", '#include "game/blocks/Player_BlockManipulation.h"', False),
    ("game/blocks/BlockPlacement.cpp", '#include "game/inventory/Inventory.h"', False),
    ("game/menus/PauseMenu.cpp", '#include "game/save/SavedMessage.h"', False),
    ("game/Game.cpp", '#include "game/character/CharacterTypes.h"', False),
    ("game/loot/LootSystem.cpp", '#include "game/loot/Tunables.h"', False),
    # Each library in its own folder, and what everyone may include.
    ("engine/platforms/Window.cpp", "#include <SDL2/SDL.h>", False),
    ("engine/platform/Files.cpp", "#include <unistd.h>", False),
    ("engine/render/gl/GlRenderer.cpp", "#include <epoxy/gl.h>", False),
    ("engine/audio/OpenAlBackend.cpp", "#include <AL/al.h>", False),
    ("engine/physics/detail/Shapes.cpp", "#include <btBulletCollisionCommon.h>", False),
    ("engine/audio/QuietSoundLibraries.cpp", "#include <dlfcn.h>", False),
    ("game/Game.cpp", '#include "engine/core/Engine.h"', False),
    ("app/main.cpp", '#include "game/Game.h"', False),
    ("game/save/SaveFile.cpp", "#include <cerrno>", False),
    ("engine/core/Math.h", "#include <glm/glm.hpp>", False),
    ("engine/platforms/Window.h", "// #include <SDL2/SDL.h> is only in Window.cpp", False),
]


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class CheckIncludesTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = self._dir.name

    def tearDown(self):
        self._dir.cleanup()

    def write(self, relative, text):
        write(self.root, relative, text)

    def run_main(self):
        err = io.StringIO()
        with redirect_stderr(err):
            status = check_includes.main(["check_includes.py", self.root])
        return status, err.getvalue()

    def test_each_case_breaks_a_rule_or_not(self):
        for relative, line, breaks in CASES:
            with self.subTest(file=relative, include=line), tempfile.TemporaryDirectory() as root:
                write(root, relative, "#pragma once\n#include <vector>\n" + line + "\n")
                found = check_includes.violations(root)
                self.assertEqual(bool(found), breaks, found)
                if breaks:
                    self.assertTrue(found[0].startswith(relative + ":3: "), found)

    def test_an_offending_include_fails_the_check_naming_file_line_and_rule(self):
        self.write("engine/platforms/Window.cpp", "#include <SDL2/SDL.h>\n")
        self.write("game/player/Input.cpp", '#include "engine/input/Input.h"\n\n#include <SDL2/SDL.h>\n')
        status, err = self.run_main()
        self.assertEqual(status, 1)
        self.assertIn("game/player/Input.cpp:3: includes SDL2/SDL.h: SDL2 headers belong only in engine/platforms/", err)
        self.assertNotIn("Window.cpp", err)

    def test_a_clean_tree_passes(self):
        self.write("engine/physics/Physics.cpp", "#include <btBulletDynamicsCommon.h>\n")
        self.write("game/Game.cpp", '#include "engine/physics/Collider.h"\n')
        self.assertEqual(self.run_main(), (0, ""))

    def test_files_outside_the_checked_layers_and_non_sources_are_not_read(self):
        self.write("tests/render/WindowInputTest.cpp", "#include <SDL2/SDL.h>\n")
        self.write("game/README.md", "#include <SDL2/SDL.h>\n")
        self.assertEqual(check_includes.violations(self.root), [])

if __name__ == "__main__":
    unittest.main()
