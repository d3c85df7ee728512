#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class MotionJournal;

// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
// World values are computed through the parents on request; hierarchies are shallow.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& r);
  void setLocalScale(const Vec3& s);

  Vec3 position() const;
  Quat rotation() const;
  // The product of the scales up the hierarchy (rotation ignored, as colliders need).
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& r);
  Mat4 localToWorld() const;

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

  Transform* parent() const { return parent_; }
  // Re-parents keeping the local values (as when building from files).
  void setParent(Transform* parent);
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'. Inactive children are found too.
  Transform* find(std::string_view path) const;
  size_t siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;

  // Bumped on every change of this transform; observers compare it to notice moves. Changes of
  // an awake object (or one with children) are also noted in the world's motion journal.
  uint64_t version() const { return version_; }
  // The sum of the versions from this transform up to its root: changes whenever the world
  // pose may have.
  uint64_t chainVersion() const;

 private:
  friend class MotionJournal;
  void changed();

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
  uint64_t journalEntry_ = 0;  // one past the place of its latest note in the journal; 0: none
};

}  // namespace engine
