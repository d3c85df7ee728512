#include "engine/runtime/Systems.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/ads/Ads.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

template <class S>
S& required(Engine& engine, const char* name) {
  if (S* s = engine.find<S>()) return *s;
  throw std::logic_error(std::string("the engine was started without its ") + name + " system");
}

}  // namespace

Systems Systems::of(Engine& engine) {
  return Systems{
      .world = engine.world(),
      .scenes = required<SceneManager>(engine, "scene"),
      .time = engine.time(),
      .input = required<Input>(engine, "input"),
      .physics = required<Physics>(engine, "physics"),
      .audio = required<Audio>(engine, "audio"),
      .ui = required<Ui>(engine, "UI"),
      .animation = required<Animation>(engine, "animation"),
      .resources = required<Resources>(engine, "resource"),
      .files = required<Files>(engine, "files"),
      .log = engine.log(),
      .random = engine.random(),
      .platform = required<Platform>(engine, "platform"),
      .ads = required<Ads>(engine, "advertising"),
  };
}

}  // namespace engine
