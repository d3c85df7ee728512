#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
  std::optional<bool> loop;  // unset: the clip's own setting
  bool loops() const { return loop.value_or(clip->loop); }
};

// States that play one at a time; layers play side by side, later layers writing last.
struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // entered when the animator comes on; "" for none
};

// The states of an animator, stored as "<path>.animator.json" (or inline in the Animator):
//   {"layers": [{"name": "Base", "default": "Closed",
//                "states": [{"name": "Closed", "clip": "Animations/UI/Window_Closed"},
//                           {"name": "Window_Open", "speed": 2, "loop": false,
//                            "clip": {"tracks": [...]}}]}]}
// A state's clip is a clip resource path or a clip written inline. State names are unique within
// a layer; a name found in several layers plays in the first.
class AnimatorController : public Resource {
 public:
  std::vector<AnimatorLayer> layers;

  struct Location {
    size_t layer, state;
  };
  std::optional<Location> find(std::string_view state) const;

  // Throws ContentError naming the file and key.
  static std::shared_ptr<AnimatorController> read(const Json& desc, ReadContext& ctx);
};

// An Animator's "controller" field takes a resource path ("Animations/UI/Window", the extension
// may be written too) or an inline controller.
template <>
struct FieldCodec<std::shared_ptr<AnimatorController>> {
  static void read(const Json& j, std::shared_ptr<AnimatorController>& out, ReadContext& ctx);
};

}  // namespace engine
