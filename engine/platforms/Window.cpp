/*
 * Owns the SDL window and its OpenGL context and turns SDL events into calls on Input. install
 * builds everything in order, and Window::Impl undoes it, also when install gives up halfway. Each
 * frame the caller runs pollEvents, which applies the platform's fullscreen wish and drains SDL's
 * queue through Impl::handle, then draws, then calls present, which swaps buffers and lets
 * Impl::pace wait and measure. Impl remembers which keys, buttons and fingers it reported, so that
 * it can release or match them later.
 */
#include "engine/platforms/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/platforms/SdlGamepads.h"
#include "engine/platforms/SdlKeys.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Input's buttons: 0 primary, 1 secondary, 2 middle.
std::optional<int> buttonOf(uint8_t sdlButton) {
  // SDL counts left 1, middle 2, right 3, so the numbers cannot be passed on as they are; the
  // extra buttons of a mouse yield nothing and are ignored by button().
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

bool createContext(SDL_Window* window, SDL_GLContext& context, bool& es) {
  // OpenGL 3.3 core first; GLES 3.0 runs the same shaders where desktop GL is missing.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  if ((context = SDL_GL_CreateContext(window))) return true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  // The major version stays 3 from the first attempt, so this asks for ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  es = true;
  return (context = SDL_GL_CreateContext(window)) != nullptr;
}

// The first display's usable bounds, or nothing when SDL cannot say.
std::optional<ScreenArea> usableBounds() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
  return ScreenArea{r.x, r.y, r.w, r.h};
}

// Once the window exists its frame is known: the window shrinks further, and moves, when the
// frame would push it past the usable bounds.
void fitFrameToDisplay(SDL_Window* window, const WindowOptions& options, const ScreenArea& usable) {
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
  if (frame.left + frame.top + frame.right + frame.bottom == 0) return;
  // Starts again from the size asked for rather than the size already shrunk, so the usable area,
  // less the frame, is fitted in one step.
  const ScreenArea placed = placeWindow(options.width, options.height, usable, frame);
  SDL_SetWindowSize(window, placed.width, placed.height);
  SDL_SetWindowPosition(window, placed.x, placed.y);
}

}  // namespace

// Holds the SDL state and does the work behind Window. Construct it only after SDL's video
// subsystem has started, because the destructor shuts that subsystem down unconditionally.
struct Window::Impl {
  Engine& engine;
  Input& input;
  Platform& platform;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool es = false;
  bool quit = false;
  bool fullscreen = false;  // what the window was last set to
  std::unique_ptr<SdlGamepads> gamepads;
  // What this window told Input is held, to let go of it when focus leaves.
  std::array<bool, static_cast<size_t>(Key::count)> keysDown{};
  std::array<bool, 3> buttonsDown{};
  // SDL finger ids are wide and arbitrary; Input gets small ones, reused once a finger lifts.
  std::vector<std::pair<SDL_FingerID, int>> fingers;
  Clock::time_point lastPresent = Clock::now();
  Clock::time_point nextFrame = Clock::now();
  float frameTime = 0;
  FrameRate shown;

  Impl(Engine& e, const WindowOptions& o) : engine(e), input(e.get<Input>()), platform(e.get<Platform>()), options(o) {}
  ~Impl() {
    // Gamepads go first, then the context before the window it draws in, and the video subsystem
    // last. The null checks cover an install that failed before creating them.
    gamepads.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Vec2 windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  Vec2 drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  void refreshScreenSize() {
    const Vec2 d = drawableSize();
    platform.setScreenSize(static_cast<int>(d.x), static_cast<int>(d.y));
  }
  // Mouse events come in window units; the game works in drawable pixels (high-DPI screens).
  Vec2 toPixels(int x, int y) const {
    // A window 1280 wide with a drawable 2560 wide gives a scale of 2, so x 100 becomes 200. The
    // lower bound of 1 keeps a window reported as 0 wide from dividing by zero.
    const Vec2 scale = drawableSize() / glm::max(windowSize(), Vec2(1));
    return Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
  }

  void key(const SDL_KeyboardEvent& e, bool down) {
    const auto k = keyFromSdl(e.keysym.sym);
    if (!k) return;
    // Repeats of a held key go to Input as repeats, not as new presses, and leave keysDown alone.
    if (e.repeat) {
      if (down) input.keyRepeatEvent(*k);
      return;
    }
    keysDown[static_cast<size_t>(*k)] = down;
    input.keyEvent(*k, down);
  }
  void button(const SDL_MouseButtonEvent& e, bool down) {
    const auto b = buttonOf(e.button);
    if (!b) return;
    input.mouseMove(toPixels(e.x, e.y));
    buttonsDown[static_cast<size_t>(*b)] = down;
    input.mouseButtonEvent(*b, down);
  }
  // Maps an SDL finger to its small id, or gives -1 for an unknown finger when `create` is false.
  // A new finger takes the lowest free number: with 0 and 1 down, lifting 0 makes the next finger
  // 0 again.
  int fingerId(SDL_FingerID finger, bool create) {
    for (auto& [sdl, id] : fingers)
      if (sdl == finger) return id;
    if (!create) return -1;
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == id; })) ++id;
    fingers.emplace_back(finger, id);
    return id;
  }
  void finger(const SDL_TouchFingerEvent& e, TouchPhase phase) {
    // Only a touch that begins may claim an id, so a move or lift of a finger not seen going down
    // is ignored.
    const int id = fingerId(e.fingerId, phase == TouchPhase::began);
    if (id < 0) return;
    // SDL gives touches as fractions of the window: (0.5, 0.25) on a 1280 by 720 drawable is pixel
    // (640, 180).
    const Vec2 at = Vec2(e.x, e.y) * drawableSize();
    input.touchEvent(id, phase, at);
    if (phase == TouchPhase::ended)
      std::erase_if(fingers, [&](auto& f) { return f.first == e.fingerId; });
  }
  // Sends a release for the keys and buttons this window reported as held. One let go while
  // another window has the focus may not be reported here, which would leave it stuck down.
  // exchange clears the flag, so a second call sends nothing more.
  void releaseAll() {
    for (size_t k = 0; k < keysDown.size(); ++k)
      if (std::exchange(keysDown[k], false)) input.keyEvent(static_cast<Key>(k), false);
    for (size_t b = 0; b < buttonsDown.size(); ++b)
      if (std::exchange(buttonsDown[b], false)) input.mouseButtonEvent(static_cast<int>(b), false);
  }
  void windowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.event == SDL_WINDOWEVENT_RESIZED) refreshScreenSize();
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
  }
  // The desktop's own size, so that the game keeps drawing at the screen's pixels.
  void followFullscreenWish() {
    const bool wanted = platform.fullscreen();
    if (wanted == fullscreen) return;
    // When SDL refuses, the wish is set back to the real state; otherwise every pollEvents would
    // try again.
    if (SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = wanted;
    else platform.setFullscreen(fullscreen);
    refreshScreenSize();
  }
  void handle(const SDL_Event& e);
  void pace();
};

void Window::Impl::handle(const SDL_Event& e) {
  // On a phone the mouse speaks as a finger; elsewhere touches arrive as SDL's mouse events.
  // Either way the other kind is dropped so that nothing is handled twice.
  const bool fingers = options.mouseAsFinger;
  // Gamepads see each event first, and one they take goes no further.
  if (gamepads && gamepads->handle(e)) return;
  switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_WINDOWEVENT: windowEvent(e.window); break;
    case SDL_KEYDOWN: key(e.key, true); break;
    case SDL_KEYUP: key(e.key, false); break;
    case SDL_TEXTINPUT: input.textEvent(e.text.text); break;
    case SDL_MOUSEMOTION:
      if (!fingers) input.mouseMove(toPixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (!fingers) button(e.button, true);
      break;
    case SDL_MOUSEBUTTONUP:
      if (!fingers) button(e.button, false);
      break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports its direction reversed, so the sign is turned back: a flipped
      // preciseY of 1 with a wheelStep of 0.5 gives -0.5.
      if (!fingers) input.wheel(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * options.wheelStep);
      break;
    case SDL_FINGERDOWN:
      if (fingers) finger(e.tfinger, TouchPhase::began);
      break;
    case SDL_FINGERMOTION:
      if (fingers) finger(e.tfinger, TouchPhase::moved);
      break;
    case SDL_FINGERUP:
      if (fingers) finger(e.tfinger, TouchPhase::ended);
      break;
    default: break;
  }
}

// Waits until the frame's deadline, then measures the time since the last present, wait included.
void Window::Impl::pace() {
  const int target = engine.time().targetFrameRate;
  if (options.capFrameRate && target > 0) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
    // The deadline moves by a fixed period from the previous deadline, not from now, so small
    // oversleeps do not add up. At 60 frames a second the period is about 16.7 ms: a frame 5 ms
    // late just shortens the next wait, while one 100 ms late resets the deadline.
    nextFrame += period;
    const auto now = Clock::now();
    // After a long stall start afresh instead of rushing frames to catch up.
    if (nextFrame < now - period) nextFrame = now;
    else std::this_thread::sleep_until(nextFrame);
  }
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - lastPresent).count();
  shown.record(seconds);
  // The frame rate counter gets the true time; callers of frameTime see at most 0.25, so a
  // two-second stall counts as a quarter second.
  frameTime = std::min(0.25f, static_cast<float>(seconds));
  lastPresent = now;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Window::~Window() = default;

Window* Window::install(Engine& engine, const WindowOptions& options, std::string& error) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, options.mouseAsFinger ? "1" : "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // SDL falls back to its offscreen driver when there is no display: a game nobody can see.
  // Only take it when asked for by name (tests and tools set SDL_VIDEODRIVER=offscreen).
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !(asked && std::string_view(asked) == "offscreen")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display (only SDL's offscreen video driver is available)";
    return nullptr;
  }
  // From here on an early return drops impl, whose destructor closes what was opened and quits the
  // video subsystem; before this point that has to be done by hand.
  auto impl = std::make_unique<Impl>(engine, options);
  // SDL picks the window's pixel format from these, so they come before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  const std::optional<ScreenArea> usable = options.fitDisplay ? usableBounds() : std::nullopt;
  const ScreenArea placed = usable ? placeWindow(options.width, options.height, *usable)
                                   : ScreenArea{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  impl->window = SDL_CreateWindow(options.title.c_str(), placed.x, placed.y, placed.width, placed.height, flags);
  if (!impl->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (usable) fitFrameToDisplay(impl->window, options, *usable);
  if (!createContext(impl->window, impl->context, impl->es)) {
    error = std::string("no OpenGL 3.3 core or GLES 3 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  SDL_StartTextInput();
  impl->gamepads = std::make_unique<SdlGamepads>(impl->input);
  // Sets the size now, so the first frame does not depend on a resize event arriving.
  impl->refreshScreenSize();
  return &engine.add(std::unique_ptr<Window>(new Window(std::move(impl))));
}

bool Window::pollEvents() {
  impl_->followFullscreenWish();
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->handle(e);
  return !impl_->quit;
}

void Window::present() {
  SDL_GL_SwapWindow(impl_->window);
  impl_->pace();
}

bool Window::quitRequested() const { return impl_->quit; }
float Window::frameTime() const { return impl_->frameTime; }

const FrameRate& Window::frameRate() const { return impl_->shown; }
Vec2 Window::windowSize() const { return impl_->windowSize(); }
Vec2 Window::drawableSize() const { return impl_->drawableSize(); }

void Window::virtualGamepadButton(GamepadButton button, bool down) { impl_->gamepads->virtualButton(button, down); }
void Window::virtualGamepadAxis(GamepadAxis axis, float value) { impl_->gamepads->virtualAxis(axis, value); }
void Window::unplugVirtualGamepad() { impl_->gamepads->unplugVirtual(); }

void Window::setTextInput(bool on) {
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

std::string Window::describe() const {
  int major = 0, minor = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
  const Vec2 d = drawableSize(), w = windowSize();
  return std::string("SDL video driver ") + SDL_GetCurrentVideoDriver() + ", " + (impl_->es ? "OpenGL ES " : "OpenGL core ") +
         std::to_string(major) + "." + std::to_string(minor) + ", window " + std::to_string(int(w.x)) + "x" +
         std::to_string(int(w.y)) + ", drawable " + std::to_string(int(d.x)) + "x" + std::to_string(int(d.y));
}

}  // namespace engine
