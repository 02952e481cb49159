#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent, with world getters and
// setters and the parent/child links. Every object has exactly one, made with it.
class Transform final : public Component {
 public:
  Transform* parent() const;
  // Keeps the world position and rotation unless told otherwise; a cycle is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  Transform* GetChild(int index) const;
  // A slash-separated path of child names, inactive children included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    ++scaleChanges_;
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const { return World().offset; }
  void SetPosition(Vector3 p);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // The product of the scales up the chain (exact when rotations keep axes aligned).
  Vector3 lossyScale() const { return World().lossyScale; }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
  void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::right(), direction)); }
  void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return World().rotation * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const;

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

  // Change stamps, for caches of world placement: every change of any transform (and every
  // new transform) takes the next stamp. A placement computed when lastChangeStamp() was S is
  // still right while placementStamp(), the newest stamp up the parent chain, is at most S.
  static std::uint64_t lastChangeStamp() { return lastChangeStamp_; }
  std::uint64_t placementStamp() const { return World().stamp; }
  // The stamp of this transform's own newest change (its parent's changes aside).
  std::uint64_t changeStamp() const { return changeStamp_; }
  // Counts the re-parentings of all transforms, so a cache of what lies up a chain can tell
  // that no chain changed.
  static std::uint64_t parentChanges() { return parentChanges_; }
  // Counts the scale settings of all transforms, so a cache of scales up chains can tell that
  // none changed.
  static std::uint64_t scaleChanges() { return scaleChanges_; }

 private:
  friend class GameObject;
  friend class Lifecycle;

  // The world placement, kept until this transform or one above it changes: the local-to-world
  // map as three columns and an offset (exact for any chain of scales and rotations), the
  // rotation, the product of the scales and the newest change stamp up the chain.
  struct WorldPlacement {
    Vector3 columns[3];
    Vector3 offset;
    Quaternion rotation;
    Vector3 lossyScale;
    std::uint64_t stamp = 0;
  };

  Transform() = default;
  void Changed() {
    changeStamp_ = ++lastChangeStamp_;
    MarkWorldStale();
  }
  // Marks this transform's world placement and its descendants' as stale. A stale one has
  // only stale descendants (a placement is computed after its parent's), so the walk stops at
  // one already stale.
  void MarkWorldStale();
  const WorldPlacement& World() const { return worldStale_ ? Recompute() : world_; }
  // Computes the stale world placement from the parent's.
  const WorldPlacement& Recompute() const;

  static inline std::uint64_t lastChangeStamp_ = 0;
  static inline std::uint64_t parentChanges_ = 0;
  static inline std::uint64_t scaleChanges_ = 0;

  mutable WorldPlacement world_;
  mutable bool worldStale_ = true;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::uint64_t changeStamp_ = ++lastChangeStamp_;
};

}  // namespace Engine
