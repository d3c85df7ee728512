/*
 * Holds a local pose and the links to parent and children, and works out world values by recursing
 * through the parents on each request, with nothing cached. World setters convert into the
 * parent's space and go through the local setters, so pose changes and re-parenting meet in
 * changed(), which bumps the version and notes the move. Only the transform itself is marked, not
 * its descendants; they notice through chainVersion().
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Writing the value already there is no change: followers of moves need not look again.
void Transform::setLocalPosition(const Vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  changed();
}

void Transform::setLocalRotation(const Quat& r) {
  // Normalised before comparing, since the stored rotation is normalised too: a scaled copy of the
  // same rotation is then usually no change.
  const Quat normalised = glm::normalize(r);
  if (normalised == localRotation_) return;
  localRotation_ = normalised;
  changed();
}

void Transform::setLocalScale(const Vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  changed();
}

// Objects not awake yet are in no service; their components take their pose when they join.
// A parent still being built may carry awake children, though.
void Transform::changed() {
  ++version_;
  if (owner_.awake() || !children_.empty()) owner_.world().motion().note(*this);
}

uint64_t Transform::chainVersion() const {
  uint64_t sum = 0;
  for (const Transform* t = this; t; t = t->parent_) sum += t->version_;
  return sum;
}

Mat4 Transform::localToWorld() const {
  // Read right to left: scale, rotate, then translate. With scale 2, no rotation and position (5,
  // 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  // The 1 as fourth component lets the parent's translation apply; this object's own rotation and
  // scale do not affect where it stands.
  return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1));
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
  if (!parent_) return setLocalPosition(p);
  // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
  // 0). The parent's matrix must be invertible, so no scale above may be 0.
  setLocalPosition(Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1)));
}

void Transform::setRotation(const Quat& r) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::setParent(Transform* parent) {
  // A cycle would keep the walks up the parents from ever reaching null.
  assert(parent != this && (!parent || !parent->isChildOf(*this)));
  if (parent_ == parent) return;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Runs once both sides are linked, so the version is already new when the owner hears of its
  // parent.
  changed();
  owner_.onParentChanged();
}

Transform* Transform::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name, so a branch without the rest of the path does not end the search:
    // for "a/b", a second "a" is tried too.
    if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace engine
