/*
 * Reads animator controllers from JSON, as files or written inline in a field, and finds their
 * states by name. AnimatorController::read descends through readLayer and readState to readClip,
 * where a clip is either read on the spot or loaded from the resource store. The levels extend
 * ctx.key on the way down and put it back before returning, so a failure names a place such as
 * layers[0].states[1].clip. A controller that comes out of read has a clip in every state and no
 * two states of one name in a layer.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>

namespace engine {
namespace {

// Resource paths leave out the extension; one written with it is taken as meant.
std::string withoutSuffix(std::string path, std::string_view suffix) {
  // "UI/Open.clip.json" becomes "UI/Open". The strict comparison leaves a path that is nothing but
  // the suffix as it is, rather than emptying it.
  if (path.size() > suffix.size() && path.ends_with(suffix)) path.resize(path.size() - suffix.size());
  return path;
}

std::shared_ptr<const AnimationClip> readClip(const Json& j, ReadContext& ctx) {
  if (j.is_object()) return AnimationClip::read(j, ctx);
  if (!j.is_string()) ctx.fail("expected a clip path or an inline clip");
  const std::string path = withoutSuffix(j.get<std::string>(), ".clip.json");
  if (!ctx.resources()) ctx.fail("resources are not available here");
  // The cast is unchecked, so the type asked for and the type cast to must be the same.
  auto clip = std::static_pointer_cast<AnimationClip>(ctx.resources()->loadAny(typeid(AnimationClip), path));
  if (!clip) ctx.fail("no clip '" + path + "' (a .clip.json file under the resource folder)");
  return clip;
}

// The required keys are checked after the loop, so their order does not matter. `loop` is filled
// when its key is present, which keeps an explicit false apart from leaving it out.
AnimatorState readState(const Json& desc, ReadContext& ctx) {
  if (!desc.is_object()) ctx.fail("a state must be an object with \"name\" and \"clip\"");
  AnimatorState state;
  const std::string at = ctx.key;
  for (auto& [key, value] : desc.items()) {
    ctx.key = at + "." + key;
    if (key == "name") readField(value, state.name, ctx);
    else if (key == "clip") state.clip = readClip(value, ctx);
    else if (key == "speed") readField(value, state.speed, ctx);
    else if (key == "loop") readField(value, state.loop.emplace(), ctx);
    else ctx.fail("unknown key");
  }
  ctx.key = at;
  if (state.name.empty()) ctx.fail("a state needs a \"name\"");
  if (!state.clip) ctx.fail("state '" + state.name + "' needs a \"clip\"");
  return state;
}

AnimatorLayer readLayer(const Json& desc, ReadContext& ctx) {
  if (!desc.is_object()) ctx.fail("a layer must be an object with \"states\"");
  AnimatorLayer layer;
  const std::string at = ctx.key;
  for (auto& [key, value] : desc.items()) {
    ctx.key = at + "." + key;
    if (key == "name") {
      readField(value, layer.name, ctx);
    } else if (key == "default") {
      readField(value, layer.defaultState, ctx);
    } else if (key == "states") {
      if (!value.is_array()) ctx.fail("expected an array of states");
      for (size_t i = 0; i < value.size(); ++i) {
        ctx.key = at + ".states[" + std::to_string(i) + "]";
        AnimatorState state = readState(value[i], ctx);
        // Compared within this layer alone; another layer may reuse the name.
        for (const AnimatorState& s : layer.states)
          if (s.name == state.name) ctx.fail("a second state named '" + state.name + "' in this layer");
        layer.states.push_back(std::move(state));
      }
    } else {
      ctx.fail("unknown key");
    }
  }
  // Checked after the loop because "default" may be visited before "states" has been read.
  ctx.key = at + ".default";
  if (!layer.defaultState.empty() &&
      std::none_of(layer.states.begin(), layer.states.end(), [&](const AnimatorState& s) { return s.name == layer.defaultState; }))
    ctx.fail("no state named '" + layer.defaultState + "' in this layer");
  ctx.key = at;
  return layer;
}

}  // namespace

// Searches the layers in order and the first match wins: a name used in layers 0 and 1 leads to
// layer 0.
std::optional<AnimatorController::Location> AnimatorController::find(std::string_view state) const {
  for (size_t l = 0; l < layers.size(); ++l)
    for (size_t s = 0; s < layers[l].states.size(); ++s)
      if (layers[l].states[s].name == state) return Location{l, s};
  return std::nullopt;
}

std::shared_ptr<AnimatorController> AnimatorController::read(const Json& desc, ReadContext& ctx) {
  const std::string at = ctx.key;
  // At the root of a file the key may be empty, and the prefix then leaves out the dot, giving
  // "layers[0]" rather than ".layers[0]".
  const std::string prefix = at.empty() ? "" : at + ".";
  if (!desc.is_object() || !desc.contains("layers")) ctx.fail("an animator controller is {\"layers\": [...]}");
  auto controller = std::make_shared<AnimatorController>();
  for (auto& [key, value] : desc.items()) {
    ctx.key = prefix + key;
    if (key != "layers") ctx.fail("unknown key");
    if (!value.is_array()) ctx.fail("expected an array of layers");
    for (size_t i = 0; i < value.size(); ++i) {
      ctx.key = prefix + "layers[" + std::to_string(i) + "]";
      controller->layers.push_back(readLayer(value[i], ctx));
    }
  }
  ctx.key = at;
  return controller;
}

// Null clears the field, an object is read as an inline controller and a string is loaded as a
// path. When the load finds nothing, `out` has already been overwritten with null by the time the
// failure is raised.
void FieldCodec<std::shared_ptr<AnimatorController>>::read(const Json& j, std::shared_ptr<AnimatorController>& out,
                                                          ReadContext& ctx) {
  if (j.is_null()) return out.reset();
  if (j.is_object()) {
    out = AnimatorController::read(j, ctx);
    return;
  }
  if (!j.is_string()) ctx.fail("expected a controller path or an inline controller");
  const std::string path = withoutSuffix(j.get<std::string>(), ".animator.json");
  if (!ctx.resources()) ctx.fail("resources are not available here");
  out = std::static_pointer_cast<AnimatorController>(ctx.resources()->loadAny(typeid(AnimatorController), path));
  if (!out) ctx.fail("no animator controller '" + path + "' (a .animator.json file under the resource folder)");
}

}  // namespace engine
