/*
 * Turns a clip's JSON into tracks of timed keys and samples those tracks during playback.
 * AnimationClip::read hands each track to readTrack, which looks up its property in a table; the
 * entry's count then decides how the key values are parsed. Every value ends up in a Vec4, so
 * sampling needs no knowledge of the property. The checks made while reading, at least one key and
 * times in order, are what sampling relies on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldCodec.h"
#include "engine/scene/Prefab.h"

namespace engine {
namespace {

struct PropertyInfo {
  std::string_view name;
  AnimatedProperty property;
  int count;  // 0: a flag
};

// The count must agree with what setProperty in Animator.cpp takes from the Vec4. Names may share
// a property: "position" and "localPosition" both mean the local position.
constexpr PropertyInfo properties[] = {
    {"position", AnimatedProperty::position, 3},
    {"localPosition", AnimatedProperty::position, 3},
    {"rotation", AnimatedProperty::rotation, 3},
    {"localRotation", AnimatedProperty::rotation, 3},
    {"localScale", AnimatedProperty::scale, 3},
    {"scale", AnimatedProperty::scale, 3},
    {"active", AnimatedProperty::active, 0},
    {"rect.anchoredPosition", AnimatedProperty::anchoredPosition, 2},
    {"rect.sizeDelta", AnimatedProperty::sizeDelta, 2},
    {"rect.anchorMin", AnimatedProperty::anchorMin, 2},
    {"rect.anchorMax", AnimatedProperty::anchorMax, 2},
    {"rect.pivot", AnimatedProperty::pivot, 2},
    {"image.colour", AnimatedProperty::imageColour, 4},
    {"image.alpha", AnimatedProperty::imageAlpha, 1},
    {"image.fillAmount", AnimatedProperty::imageFill, 1},
    {"image.enabled", AnimatedProperty::imageEnabled, 0},
    {"text.colour", AnimatedProperty::textColour, 4},
    {"text.alpha", AnimatedProperty::textAlpha, 1},
    {"text.enabled", AnimatedProperty::textEnabled, 0},
};

// Returns a reference into the static table, so readTrack may keep its address. Anything but a
// known name ends in the failure, which lists the accepted ones.
const PropertyInfo& propertyNamed(const Json& j, ReadContext& ctx) {
  if (j.is_string())
    for (const PropertyInfo& p : properties)
      if (p.name == j.get<std::string>()) return p;
  std::string names;
  for (const PropertyInfo& p : properties) names += (names.empty() ? "" : ", ") + std::string(p.name);
  ctx.fail("expected a property name: " + names);
}

Interpolation interpolationNamed(const Json& j, ReadContext& ctx) {
  if (j == "linear") return Interpolation::linear;
  if (j == "ease") return Interpolation::ease;
  if (j == "constant") return Interpolation::constant;
  ctx.fail("expected \"linear\", \"ease\" or \"constant\"");
}

// Components past the count stay 0, so [2, 3] for a pivot becomes (2, 3, 0, 0). A flag becomes 0
// or 1, which setProperty tests against 0.5.
Vec4 readValue(const Json& j, int count, ReadContext& ctx) {
  if (count == 0) {
    bool flag = false;
    readField(j, flag, ctx);
    return Vec4(flag ? 1.0f : 0.0f);
  }
  if (count == 4) {
    Colour c;
    readField(j, c, ctx);
    return {c.r, c.g, c.b, c.a};
  }
  Vec4 v(0);
  if (count == 1) readField(j, v.x, ctx);
  else readFloats(j, &v.x, static_cast<size_t>(count), ctx);
  return v;
}

Track readTrack(const Json& desc, ReadContext& ctx) {
  if (!desc.is_object()) ctx.fail("a track must be an object");
  Track track;
  const std::string at = ctx.key;
  ctx.key = at + ".property";
  if (!desc.contains("property")) ctx.fail("missing");
  // Looked up before the loop because the keys are parsed by its count, and "keys" may be visited
  // before "property".
  const PropertyInfo* info = &propertyNamed(desc["property"], ctx);
  track.property = info->property;
  if (info->count == 0) track.interpolation = Interpolation::constant;
  for (auto& [name, value] : desc.items()) {
    ctx.key = at + "." + name;
    if (name == "path") {
      readField(value, track.path, ctx);
    } else if (name == "interpolation") {
      // A flag stays constant whatever is written here; the value is not even checked then.
      if (info->count != 0) track.interpolation = interpolationNamed(value, ctx);
    } else if (name == "keys") {
      if (!value.is_array() || value.empty()) ctx.fail("expected an array of at least one {\"time\", \"value\"}");
      for (size_t i = 0; i < value.size(); ++i) {
        ctx.key = at + ".keys[" + std::to_string(i) + "]";
        const Json& k = value[i];
        if (!k.is_object() || !k.contains("time") || !k.contains("value") || k.size() != 2)
          ctx.fail("a key is {\"time\": seconds, \"value\": ...}");
        Keyframe key;
        readField(k["time"], key.time, ctx);
        if (key.time < 0) ctx.fail("times start at 0");
        // Equal times pass: two keys at 0.5 make a jump there, and from 0.5 on the later one
        // counts.
        if (!track.keys.empty() && key.time < track.keys.back().time) ctx.fail("keys must be in time order");
        key.value = readValue(k["value"], info->count, ctx);
        track.keys.push_back(key);
      }
    } else if (name != "property") {
      ctx.fail("unknown key");
    }
  }
  ctx.key = at + ".keys";
  if (track.keys.empty()) ctx.fail("missing");
  ctx.key = at;
  return track;
}

}  // namespace

// Blends between the last key at or before `time` and the first one strictly after it. With 0 at 0
// s and 1 at 0.5 s, time 0.125 gives u = 0.25: linear yields 0.25, ease 0.25 * 0.25 * 2.5 =
// 0.15625, constant 0. An empty key list must not get here, as front() and back() are read
// unchecked.
Vec4 Track::sample(float time) const {
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Keyframe& a = *std::prev(next);
  const Keyframe& b = *next;
  // b is strictly later than a, even where keys share a time, so the divisor is above zero.
  float u = (time - a.time) / (b.time - a.time);
  if (interpolation == Interpolation::constant) u = 0;
  else if (interpolation == Interpolation::ease) u = u * u * (3 - 2 * u);
  return a.value + (b.value - a.value) * u;
}

std::shared_ptr<AnimationClip> AnimationClip::read(const Json& desc, ReadContext& ctx) {
  if (!desc.is_object()) ctx.fail("a clip must be an object with \"tracks\"");
  auto clip = std::make_shared<AnimationClip>();
  const std::string at = ctx.key;
  bool lengthGiven = false;
  for (auto& [name, value] : desc.items()) {
    ctx.key = at.empty() ? name : at + "." + name;
    if (name == "length") {
      readField(value, clip->length, ctx);
      if (clip->length < 0) ctx.fail("a length cannot be negative");
      lengthGiven = true;
    } else if (name == "loop") {
      readField(value, clip->loop, ctx);
    } else if (name == "tracks") {
      if (!value.is_array()) ctx.fail("expected an array of tracks");
      for (size_t i = 0; i < value.size(); ++i) {
        ctx.key = (at.empty() ? "" : at + ".") + "tracks[" + std::to_string(i) + "]";
        clip->tracks.push_back(readTrack(value[i], ctx));
      }
    } else {
      ctx.fail("unknown key");
    }
  }
  ctx.key = at;
  // An explicit length stands even when it is 0 or shorter than the keys, hence the flag.
  // Otherwise tracks ending at 0.5 and 0.8 give 0.8, and a clip without tracks gives 0.
  if (!lengthGiven)
    for (const Track& t : clip->tracks) clip->length = std::max(clip->length, t.keys.back().time);
  return clip;
}

// Each loader passes the store on in its context, because a controller loads the clips it names by
// path from there.
void installAnimationLoaders(Resources& resources) {
  resources.addLoader<AnimationClip>(".clip.json", [](const Resources::Request& r) {
    ReadContext ctx(r.file.string(), &r.resources);
    return AnimationClip::read(readJsonFile(r.file), ctx);
  });
  resources.addLoader<AnimatorController>(".animator.json", [](const Resources::Request& r) {
    ReadContext ctx(r.file.string(), &r.resources);
    return AnimatorController::read(readJsonFile(r.file), ctx);
  });
}

}  // namespace engine
