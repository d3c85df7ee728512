/*
 * Turns SDL's game controller events into gamepad events for engine::Input, and drives a virtual
 * pad through SDL. Events come in through handle(), which opens and closes pads and passes on
 * their buttons and axes. Virtual presses are set on SDL's virtual joystick alone and reach Input
 * when SDL reports them back as events. The list of open pads decides when Input hears of a
 * connection.
 */
#include "engine/platforms/SdlGamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

// The two sides meet by name, not by number, so the engine's enum may have its own order. A button
// that either side has no name for gives nothing.
std::optional<GamepadButton> buttonOf(Uint8 sdlButton) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
  return name ? gamepadButtonFromName(name) : std::nullopt;
}

std::optional<GamepadAxis> axisOf(Uint8 sdlAxis) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(sdlAxis));
  return name ? gamepadAxisFromName(name) : std::nullopt;
}

// The raw range is lopsided: 32767 gives 1.0, but -32768 would give slightly less than -1.0 and is
// held there.
float axisValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// Undoes axisValue(): 0.5 becomes 16384 and -1.0 becomes -32767. NaN counts as centred, since
// clamping would let it through to the integer conversion.
Sint16 rawAxis(float value) {
  const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  return static_cast<Sint16>(std::lround(v * 32767.0f));
}

}  // namespace

struct SdlGamepads::Impl {
  Input& input;
  bool available = false;
  std::vector<SDL_GameController*> pads;
  SDL_Joystick* virtualPad = nullptr;
  SDL_JoystickID virtualId = -1;

  explicit Impl(Input& i) : input(i) {}

  // Takes a device index, which is what SDL's added event carries, while removed() takes an
  // instance id. Input is told only when the first pad opens.
  void added(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // Opening an open pad hands out the same one again, counted: give that count back.
    if (std::find(pads.begin(), pads.end(), pad) != pads.end()) return SDL_GameControllerClose(pad);
    pads.push_back(pad);
    if (pads.size() == 1) input.gamepadConnectionEvent(true);
  }
  // Input knows one pad: losing any lets go of everything, and the rest (if any) carry on.
  void removed(SDL_JoystickID id) {
    auto it = std::find_if(pads.begin(), pads.end(), [&](SDL_GameController* p) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
    });
    if (it == pads.end()) return;
    SDL_GameControllerClose(*it);
    pads.erase(it);
    input.gamepadConnectionEvent(false);
    if (!pads.empty()) input.gamepadConnectionEvent(true);
  }
  bool plugVirtual() {
    if (virtualPad) return true;
    if (!available) return false;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return false;
    virtualPad = SDL_JoystickOpen(index);
    if (!virtualPad) return false;
    virtualId = SDL_JoystickInstanceID(virtualPad);
    // Opened as a pad at once, before its device event: SDL reports a pad's presses only once
    // it is open, and the first command is one.
    added(index);
    return true;
  }
  void unplugVirtual() {
    if (!virtualPad) return;
    // Detaching needs the device's present index, which shifts as other pads come and go, so it is
    // looked up by the instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == virtualId) {
        SDL_JoystickClose(virtualPad);
        SDL_JoystickDetachVirtual(i);
        break;
      }
    virtualPad = nullptr;
    virtualId = -1;
  }
};

SdlGamepads::SdlGamepads(Input& input) : impl_(std::make_unique<Impl>(input)) {
  impl_->available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// The subsystem goes last, because closing pads needs it, and only if the constructor managed to
// start it.
SdlGamepads::~SdlGamepads() {
  impl_->unplugVirtual();
  for (SDL_GameController* pad : impl_->pads) SDL_GameControllerClose(pad);
  if (impl_->available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: impl_->added(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: impl_->removed(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button the engine does not know is dropped, yet the event still counts as handled.
      if (const auto b = buttonOf(e.cbutton.button)) impl_->input.gamepadButtonEvent(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto a = axisOf(e.caxis.axis)) impl_->input.gamepadAxisEvent(*a, axisValue(e.caxis.value));
      return true;
    default: return false;
  }
}

void SdlGamepads::virtualButton(GamepadButton button, bool down) {
  if (!impl_->plugVirtual()) return;
  const auto sdl = SDL_GameControllerGetButtonFromString(std::string(gamepadButtonName(button)).c_str());
  // The joystick was attached with as many buttons as SDL's controller enum has, so the enum's
  // value serves as the button's index.
  SDL_JoystickSetVirtualButton(impl_->virtualPad, sdl, down ? SDL_PRESSED : SDL_RELEASED);
}

void SdlGamepads::virtualAxis(GamepadAxis axis, float value) {
  if (!impl_->plugVirtual()) return;
  const auto sdl = SDL_GameControllerGetAxisFromString(std::string(gamepadAxisName(axis)).c_str());
  SDL_JoystickSetVirtualAxis(impl_->virtualPad, sdl, rawAxis(value));
}

void SdlGamepads::unplugVirtual() { impl_->unplugVirtual(); }

}  // namespace engine
