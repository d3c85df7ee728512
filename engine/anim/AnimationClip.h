#pragma once
// Clips: keyframed properties of an object and its children over time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldRead.h"
#include "engine/core/Math.h"
#include "engine/scene/Resources.h"

namespace engine {

// What a track animates on its target object.
enum class AnimatedProperty {
  position,          // "position" (local), 3 numbers
  rotation,          // "rotation" (local, Euler degrees), 3 numbers
  scale,             // "localScale" or "scale", 3 numbers
  active,            // "active": true / false
  anchoredPosition,  // "rect.anchoredPosition", 2 numbers
  sizeDelta,         // "rect.sizeDelta", 2 numbers
  anchorMin,         // "rect.anchorMin", 2 numbers
  anchorMax,         // "rect.anchorMax", 2 numbers
  pivot,             // "rect.pivot", 2 numbers
  imageColour,       // "image.colour", a colour
  imageAlpha,        // "image.alpha", a number
  imageFill,         // "image.fillAmount", a number
  imageEnabled,      // "image.enabled": true / false
  textColour,        // "text.colour", a colour
  textAlpha,         // "text.alpha", a number
  textEnabled,       // "text.enabled": true / false
};

enum class Interpolation { linear, ease, constant };

struct Keyframe {
  float time = 0;
  Vec4 value{0};  // the property's numbers in order; flags are 0 or 1
};

struct Track {
  std::string path;  // "" for the animated object itself, else a child path ("Fill", "Panel/Icon")
  AnimatedProperty property = AnimatedProperty::position;
  Interpolation interpolation = Interpolation::linear;  // flags always step
  std::vector<Keyframe> keys;  // by increasing time, at least one

  // The value at `time`: the first key's before it, the last key's after it.
  Vec4 sample(float time) const;
};

// A clip, stored as "<path>.clip.json" or written inline in an animator controller:
//   {"length": 0.5, "loop": false,
//    "tracks": [{"path": "", "property": "localScale", "interpolation": "ease",
//                "keys": [{"time": 0, "value": [0, 0, 1]}, {"time": 0.5, "value": [1, 1, 1]}]},
//               {"path": "", "property": "active", "keys": [{"time": 0.5, "value": false}]}]}
// "length" defaults to the time of the last key; "interpolation" is "linear", "ease" (slow in
// and out) or "constant" (holds each key until the next).
class AnimationClip : public Resource {
 public:
  std::vector<Track> tracks;
  float length = 0;
  bool loop = false;

  // Throws ContentError naming the file and key.
  static std::shared_ptr<AnimationClip> read(const Json& desc, ReadContext& ctx);
};

// Registers ".clip.json" clips and ".animator.json" controllers with the store.
void installAnimationLoaders(Resources& resources);

}  // namespace engine
