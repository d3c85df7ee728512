#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/platforms/SdlKeys.h"
#include "engine/platforms/Window.h"
#include "support/EngineFixture.h"

// The video drivers SDL loads keep allocations until the process ends; LeakSanitizer (debug
// builds) would count them as this test's leaks. Their frames lack frame pointers, so the slow
// unwinder is needed to see SDL under them.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;

// Events as SDL delivers them, through a real (offscreen when there is no display) window.
class WindowInputTest : public testing_support::EngineFixture {
 protected:
  void open(bool phone) {
    // Without a display the offscreen driver still gives a window and a context (EGL).
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    start(phone ? engine::PlatformKind::phone : engine::PlatformKind::desktop);
    engine::WindowOptions options;
    options.hidden = true;
    options.mouseAsFinger = phone;
    std::string error;
    window = engine::Window::install(engine(), options, error);
    ASSERT_NE(window, nullptr) << error;
    // Whatever the window system queued on opening is not part of the test.
    window->pollEvents();
    frame();
  }
  Input& input() { return engine().get<Input>(); }
  void deliver() {
    ASSERT_TRUE(window->pollEvents());
    frame();
  }

  static void key(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  static void button(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void finger(SDL_FingerID id, float x, float y, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }

  engine::Window* window = nullptr;
};

TEST_F(WindowInputTest, KeysAndTextReachInput) {
  open(false);
  key(SDLK_d, true);
  key(SDLK_SPACE, true);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "Ann\xc3\xa9");
  SDL_PushEvent(&text);
  deliver();
  EXPECT_TRUE(input().key(Key::D));
  EXPECT_TRUE(input().keyDown(Key::Space));
  EXPECT_EQ(input().text(), "Ann\xc3\xa9");

  key(SDLK_SPACE, true, true);  // auto-repeat is no new press
  key(SDLK_d, false);
  deliver();
  EXPECT_FALSE(input().keyDown(Key::Space));
  EXPECT_TRUE(input().key(Key::Space));
  EXPECT_TRUE(input().keyUp(Key::D));

  // Backspace held: the press and each repeat erase, for a text field.
  key(SDLK_BACKSPACE, true);
  key(SDLK_BACKSPACE, true, true);
  key(SDLK_BACKSPACE, true, true);
  deliver();
  EXPECT_EQ(input().text(), std::string(3, engine::Input::erase));
  EXPECT_TRUE(input().keyDown(Key::Backspace));
}

// SDL's own name for the key the engine names so: the same but for the modifiers.
SDL_Keycode sdlKeyNamed(Key k) {
  static const std::map<std::string, std::string> modifiers = {
      {"LeftShift", "Left Shift"}, {"RightShift", "Right Shift"}, {"LeftControl", "Left Ctrl"},
      {"RightControl", "Right Ctrl"}, {"LeftAlt", "Left Alt"}, {"RightAlt", "Right Alt"},
      {"LeftGui", "Left GUI"}, {"RightGui", "Right GUI"}};
  const std::string name(engine::keyName(k));
  const auto modifier = modifiers.find(name);
  return SDL_GetKeyFromName((modifier == modifiers.end() ? name : modifier->second).c_str());
}

TEST(SdlKeysTest, EveryKeyOfTheListHasItsSdlKeycode) {
  for (int i = 0; i < static_cast<int>(Key::count); ++i) {
    const auto k = static_cast<Key>(i);
    const SDL_Keycode code = sdlKeyNamed(k);
    ASSERT_NE(code, SDLK_UNKNOWN) << engine::keyName(k);
    EXPECT_EQ(engine::keyFromSdl(code), k) << engine::keyName(k) << " (SDL's \"" << SDL_GetKeyName(code) << "\")";
  }
  EXPECT_EQ(engine::keyFromSdl(SDLK_KP_ENTER), Key::Return);
  EXPECT_EQ(engine::keyFromSdl(SDLK_CAPSLOCK), std::nullopt);
}

// What rebinding waits for: every key of the list, as the window delivers it.
TEST_F(WindowInputTest, EveryKeyOfTheListReachesInput) {
  open(false);
  for (int i = 0; i < static_cast<int>(Key::count); ++i) key(sdlKeyNamed(static_cast<Key>(i)), true);
  deliver();
  for (int i = 0; i < static_cast<int>(Key::count); ++i)
    EXPECT_TRUE(input().keyDown(static_cast<Key>(i))) << engine::keyName(static_cast<Key>(i));
  for (int i = 0; i < static_cast<int>(Key::count); ++i) key(sdlKeyNamed(static_cast<Key>(i)), false);
  deliver();
  for (int i = 0; i < static_cast<int>(Key::count); ++i)
    EXPECT_TRUE(input().keyUp(static_cast<Key>(i))) << engine::keyName(static_cast<Key>(i));
}

TEST_F(WindowInputTest, LosingFocusLetsGoOfHeldKeysAndButtons) {
  open(false);
  key(SDLK_a, true);
  button(10, 10, true);
  deliver();
  ASSERT_TRUE(input().key(Key::A));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  deliver();
  EXPECT_FALSE(input().key(Key::A));
  EXPECT_FALSE(input().mouseButton(0));
}

TEST_F(WindowInputTest, OnADesktopTheMouseCountsAndTouchesDoNot) {
  open(false);
  button(100, 50, true);
  finger(7, 0.5f, 0.5f, SDL_FINGERDOWN);  // SDL also reports a touch as mouse events: one is enough
  deliver();
  EXPECT_TRUE(input().mouseButtonDown(0));
  EXPECT_EQ(input().mousePosition(), engine::Vec2(100, 50) * (window->drawableSize() / window->windowSize()));
  EXPECT_TRUE(input().touches().empty());
}

TEST_F(WindowInputTest, OnAPhoneTheMouseIsOneFingerAndMouseEventsAreDropped) {
  open(true);
  button(100, 50, true);
  finger(SDL_FingerID(123456789), 0.5f, 0.25f, SDL_FINGERDOWN);
  deliver();
  EXPECT_FALSE(input().mouseButtonDown(0)) << "the finger SDL makes of the mouse is handled, the click not";
  ASSERT_EQ(input().touches().size(), 1u);
  const engine::Vec2 size = window->drawableSize();
  EXPECT_EQ(input().touches()[0].id, 0) << "small ids for Input";
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::began);
  EXPECT_EQ(input().touches()[0].position, engine::Vec2(size.x * 0.5f, size.y * 0.25f));

  finger(SDL_FingerID(987), 0.1f, 0.1f, SDL_FINGERDOWN);
  finger(SDL_FingerID(123456789), 0.6f, 0.25f, SDL_FINGERMOTION);
  deliver();
  ASSERT_EQ(input().touches().size(), 2u);
  EXPECT_EQ(input().touches()[1].id, 1);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::moved);

  finger(SDL_FingerID(123456789), 0.6f, 0.25f, SDL_FINGERUP);
  deliver();
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::ended);
  frame();
  finger(SDL_FingerID(55), 0.3f, 0.3f, SDL_FINGERDOWN);
  deliver();
  ASSERT_EQ(input().touches().size(), 2u);
  EXPECT_EQ(input().touches()[1].id, 0) << "a lifted finger's id is free again";
}

TEST_F(WindowInputTest, ClosingTheWindowEndsTheLoop) {
  open(false);
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(window->pollEvents());
  EXPECT_TRUE(window->quitRequested());
}

}  // namespace
