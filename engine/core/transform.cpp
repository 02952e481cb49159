/*
 * Keeps each object's placement relative to its parent and derives the world placement from it on
 * demand. The world setters turn their value into the parent's space, store it as a local value
 * and call Changed, which takes a new stamp and marks the cached placements below as stale. The
 * next world read goes through Recompute, which brings the parent's placement up to date first.
 * Changes to the hierarchy itself go through Lifecycle.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"

namespace Engine {
namespace {

// An axis scaled to zero cannot be undone, so it yields 0 instead of an infinity or NaN that would
// spread into stored positions and scales.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = gameObject();
  if (newParent == parent()) return;
  // A parent from this transform's own subtree would close a ring, and the walks up the chain in
  // root, IsChildOf and Recompute would never end.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;

  // Read before the move, because afterwards these getters would answer by the new parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  Lifecycle::Reparent(self, newParent ? &newParent->gameObject() : nullptr);
  ++parentChanges_;

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // Undoes the new parent's scale axis by axis: a world scale of 6 under a parent scale of 2
    // becomes a local 3.
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
    SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)});
  }
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject().children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(index)]->transform();
}

// Takes the first living child that matches each part and does not go back: if two children are
// named "A" and only the second holds "B", "A/B" gives null. An empty path gives this transform
// itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->gameObject().children())
      if (child->alive() && child->name() == part) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const GameObject& self = gameObject();
  // An object without a parent has the scene's root objects as its siblings.
  const auto& siblings = self.parent() ? self.parent()->children() : self.scene()->roots();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &self) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) { Lifecycle::MoveSibling(gameObject(), index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  for (const auto& child : gameObject().children()) child->transform().MarkWorldStale();
}

const Transform::WorldPlacement& Transform::Recompute() const {
  // Most objects are not turned against their parent: the rotation products are left out.
  const Quaternion& q = localRotation_;
  const bool turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f;
  const Vector3 x(localScale_.x, 0, 0), y(0, localScale_.y, 0), z(0, 0, localScale_.z);
  // Each column is where a local unit axis ends up after scaling and then turning.
  const Vector3 localColumns[3] = {turned ? q * x : x, turned ? q * y : y, turned ? q * z : z};
  if (const Transform* p = parent()) {
    // Climbs through stale ancestors until it meets a valid placement or a root, so the parent is
    // fresh before this one is; the early stop in MarkWorldStale depends on that order.
    const WorldPlacement& up = p->World();
    const auto apply = [&up](Vector3 v) { return up.columns[0] * v.x + up.columns[1] * v.y + up.columns[2] * v.z; };
    for (int i = 0; i < 3; ++i) world_.columns[i] = apply(localColumns[i]);
    // With an unturned parent at x = 10 and scale 2, a local x of 3 lands at 3 * 2 + 10 = 16.
    world_.offset = apply(localPosition_) + up.offset;
    world_.rotation = turned ? up.rotation * q : up.rotation;
    world_.lossyScale = Vector3::Scale(up.lossyScale, localScale_);
    // A later change higher up must show here too: own stamp 5 under a parent stamp of 9 gives 9.
    world_.stamp = std::max(up.stamp, changeStamp_);
  } else {
    for (int i = 0; i < 3; ++i) world_.columns[i] = localColumns[i];
    world_.offset = localPosition_;
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
    world_.stamp = changeStamp_;
  }
  worldStale_ = false;
  return world_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Changed();
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // Chosen so that the parent's rotation times the local one gives back the world rotation;
  // normalizing keeps rounding errors from building up.
  localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * world : world).normalized();
  Changed();
}

Vector3 Transform::TransformPoint(Vector3 point) const { return TransformVector(point) + World().offset; }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  // Undoes the chain from the root downwards, then this level in reverse order: offset, rotation,
  // scale. For a root at x = 10 with scale 2, world x 16 gives (16 - 10) / 2 = 3.
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  return {SafeDivide(v.x, localScale_.x), SafeDivide(v.y, localScale_.y), SafeDivide(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
  const WorldPlacement& w = World();
  return w.columns[0] * v.x + w.columns[1] * v.y + w.columns[2] * v.z;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // The delta is turned but not scaled, so moving by 1 covers one world unit whatever the object's
  // scale.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  const Vector3 direction = target - position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace Engine
