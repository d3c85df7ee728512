/*
 * Plays controller states by sampling their clips and writing the values onto the animated
 * objects. Asking for a state goes through start, which sets up the layer, resolves the track
 * targets and wakes the animator on the Animation service; the values are written later, when that
 * service calls advance. Playback data mirrors the controller's layers by index, so syncLayers has
 * to run before it is changed, and the const queries check for a match instead. Writing an
 * "active" track can switch this very animator off in the middle of a step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Colour colourOf(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

// A track for a component the object lacks is skipped without a warning.
template <class C, class F>
void onComponent(GameObject& o, F&& f) {
  if (C* c = o.getComponent<C>()) f(*c);
}

void setProperty(GameObject& o, AnimatedProperty property, const Vec4& v) {
  Transform& t = o.transform();
  switch (property) {
    case AnimatedProperty::position: return t.setLocalPosition(Vec3(v));
    // Euler degrees are blended before this conversion, so keys at 350 and 10 degrees turn back
    // through 180 rather than on through 360.
    case AnimatedProperty::rotation: return t.setLocalRotation(eulerDegrees(Vec3(v)));
    case AnimatedProperty::scale: return t.setLocalScale(Vec3(v));
    case AnimatedProperty::active: return o.setActive(v.x > 0.5f);
    case AnimatedProperty::anchoredPosition: return onComponent<RectTransform>(o, [&](auto& r) { r.setAnchoredPosition(Vec2(v)); });
    case AnimatedProperty::sizeDelta: return onComponent<RectTransform>(o, [&](auto& r) { r.setSizeDelta(Vec2(v)); });
    case AnimatedProperty::anchorMin: return onComponent<RectTransform>(o, [&](auto& r) { r.setAnchorMin(Vec2(v)); });
    case AnimatedProperty::anchorMax: return onComponent<RectTransform>(o, [&](auto& r) { r.setAnchorMax(Vec2(v)); });
    case AnimatedProperty::pivot: return onComponent<RectTransform>(o, [&](auto& r) { r.setPivot(Vec2(v)); });
    case AnimatedProperty::imageColour: return onComponent<UiImage>(o, [&](auto& i) { i.setColour(colourOf(v)); });
    case AnimatedProperty::imageAlpha: return onComponent<UiImage>(o, [&](auto& i) { i.setAlpha(v.x); });
    case AnimatedProperty::imageFill: return onComponent<UiImage>(o, [&](auto& i) { i.setFillAmount(v.x); });
    case AnimatedProperty::imageEnabled: return onComponent<UiImage>(o, [&](auto& i) { i.setEnabled(v.x > 0.5f); });
    case AnimatedProperty::textColour: return onComponent<Text>(o, [&](auto& x) { x.setColour(colourOf(v)); });
    case AnimatedProperty::textAlpha: return onComponent<Text>(o, [&](auto& x) { x.setAlpha(v.x); });
    case AnimatedProperty::textEnabled: return onComponent<Text>(o, [&](auto& x) { x.setEnabled(v.x > 0.5f); });
  }
}

}  // namespace

// Compares controller pointers: a newly assigned controller drops every layer's state, time and
// targets, while the same one leaves them alone.
void Animator::syncLayers() {
  if (layersFor_ == controller.get()) return;
  layersFor_ = controller.get();
  layers_.assign(controller ? controller->layers.size() : 0, Layer{});
}

const AnimatorState* Animator::stateOf(const Layer& layer, size_t index) const {
  if (layer.state < 0 || !controller) return nullptr;
  return &controller->layers[index].states[static_cast<size_t>(layer.state)];
}

// Both indices must be valid for the current controller, with layers_ already synced. Targets stay
// parallel to the clip's tracks: a missing child gets a warning and an empty reference, so the
// tracks after it keep their index.
void Animator::start(size_t layerIndex, size_t stateIndex, float time) {
  Layer& layer = layers_[layerIndex];
  const AnimatorState& state = controller->layers[layerIndex].states[stateIndex];
  layer.state = static_cast<int>(stateIndex);
  layer.time = time;
  layer.ended = false;
  // Targets are looked up per start: children may have come or gone since the last one.
  layer.targets.clear();
  for (const Track& track : state.clip->tracks) {
    Transform* t = track.path.empty() ? &transform() : transform().find(track.path);
    if (!t) engine().log().warning(gameObject().name() + ": animator state '" + state.name + "' animates '" + track.path + "', which is not there");
    layer.targets.push_back(t ? ObjectRef(&t->gameObject()) : ObjectRef());
  }
  // No wake is needed while off: onEnable joins the service, and joining wakes.
  if (live_)
    if (Animation* animation = engine().find<Animation>()) animation->wake(*this);
}

bool Animator::play(std::string_view name, float normalizedTime) {
  syncLayers();
  const auto at = controller ? controller->find(name) : std::nullopt;
  if (!at) return false;
  const AnimatorState& state = controller->layers[at->layer].states[at->state];
  // The start is a share of the clip, turned into seconds here: 0.5 of a 0.8 s clip starts at 0.4
  // s.
  start(at->layer, at->state, normalizedTime * state.clip->length);
  // Makes the next onEnable skip its reset, which would replace the state asked for here.
  if (!live_) askedWhileOff_ = true;
  return true;
}

bool Animator::playIfNotPlaying(std::string_view name) {
  syncLayers();
  const auto at = controller ? controller->find(name) : std::nullopt;
  if (!at) return false;
  // A state that has ended and is held still counts as current, so it is not restarted.
  if (layers_[at->layer].state == static_cast<int>(at->state)) return true;
  return play(name);
}

void Animator::stopPlayback() {}

void Animator::stop() {
  syncLayers();
  // The animator may still be on the service's playing list; its next advance finds no state and
  // returns false, which takes it off.
  for (Layer& layer : layers_) layer = Layer{};
}

bool Animator::hasState(std::string_view name) const { return controller && controller->find(name).has_value(); }

size_t Animator::layerCount() const { return controller ? controller->layers.size() : 0; }

std::string_view Animator::currentState(size_t layer) const {
  if (layersFor_ != controller.get() || layer >= layers_.size()) return {};
  const AnimatorState* s = stateOf(layers_[layer], layer);
  return s ? std::string_view(s->name) : std::string_view();
}

float Animator::normalizedTime(size_t layer) const {
  if (layersFor_ != controller.get() || layer >= layers_.size()) return 0;
  const AnimatorState* s = stateOf(layers_[layer], layer);
  if (!s) return 0;
  // Without a length there is nothing to divide by: the result is 0 until a step has applied the
  // clip, then 1.
  if (s->clip->length <= 0) return layers_[layer].ended ? 1.0f : 0.0f;
  return layers_[layer].time / s->clip->length;
}

bool Animator::isPlaying(std::string_view name) const {
  if (!controller || layersFor_ != controller.get()) return false;
  const auto at = controller->find(name);
  if (!at) return false;
  const Layer& layer = layers_[at->layer];
  return layer.state == static_cast<int>(at->state) && !layer.ended;
}

void Animator::apply(const AnimatorState& state, const Layer& layer, float time) {
  // The target list below is a copy because an "active" track may bring this animator on again,
  // and the restart clears layer.targets while the loop runs.
  const std::vector<Track>& tracks = state.clip->tracks;
  // Targets are held by reference, so one destroyed by an earlier track is skipped.
  const std::vector<ObjectRef> targets = layer.targets;
  for (size_t i = 0; i < tracks.size() && i < targets.size(); ++i)
    if (GameObject* o = targets[i].get()) setProperty(*o, tracks[i].property, tracks[i].sample(time));
}

bool Animator::advance(float dt) {
  syncLayers();
  bool playing = false;
  for (size_t i = 0; i < layers_.size(); ++i) {
    Layer& layer = layers_[i];
    const AnimatorState* state = stateOf(layer, i);
    if (!state || layer.ended) continue;
    const float length = state->clip->length;
    const float step = dt * speed * state->speed;
    layer.time += step;
    float t;
    // layer.time itself is left unwrapped, so that normalizedTime goes on rising over the loops.
    // With a length of 0.5, time 1.2 samples at 0.2 and time -0.1 at 0.4. A looping clip of no
    // length takes the other branch, since fmod needs a divisor.
    if (state->loops() && length > 0) {
      t = std::fmod(layer.time, length);
      if (t < 0) t += length;
    } else {
      // Past either end (a negative speed runs backwards) the end's keys apply once, then hold.
      t = std::clamp(layer.time, 0.0f, length);
      // A state run backwards from time 0 ends in its first step, so it has to be started later in
      // the clip to be seen. A step of 0 ends nothing, and the animator goes on being advanced.
      layer.ended = step > 0 ? layer.time >= length : step < 0 && layer.time <= 0;
    }
    apply(*state, layer, t);
    // A track may have switched this animator's own object off.
    if (!live_) return false;
    playing |= !layer.ended;
  }
  return playing;
}

void Animator::resetToDefaults() {
  syncLayers();
  for (size_t i = 0; i < layers_.size(); ++i) {
    layers_[i] = Layer{};
    const AnimatorLayer& layer = controller->layers[i];
    if (layer.defaultState.empty()) continue;
    // Started by index rather than through play, whose search by name would stop at an earlier
    // layer holding the same name.
    for (size_t s = 0; s < layer.states.size(); ++s)
      if (layer.states[s].name == layer.defaultState) start(i, s, 0);
  }
}

void Animator::onEnable() {
  live_ = true;
  if (Animation* animation = engine().find<Animation>()) animation->join(*this);
  if (!askedWhileOff_) resetToDefaults();
  askedWhileOff_ = false;
}

// Layers keep their state and time, so currentState still answers while off; the next onEnable
// resets them unless a state was asked for.
void Animator::onDisable() {
  live_ = false;
  askedWhileOff_ = false;
  if (Animation* animation = engine().find<Animation>()) animation->leave(*this);
}

void Animator::reflect(TypeBuilder<Animator>& b) {
  b.field("controller", &Animator::controller).field("speed", &Animator::speed);
  // These wrappers drop the result, so an unknown state name does nothing and is not reported.
  b.op("Play", &Animator::playOp).op("PlayIfNotPlaying", &Animator::playIfNotPlayingOp);
  b.op("Stop", &Animator::stop).op("StopPlayback", &Animator::stopPlayback);
}

}  // namespace engine
