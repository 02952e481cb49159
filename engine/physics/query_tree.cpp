#include "engine/physics/query_tree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <unordered_map>

#include "engine/physics/collider.h"
#include "engine/physics/world_shape.h"

namespace Engine {
namespace {

// Room left around the bounds in the tree, beyond the query tests' own tolerances, so the
// tree's float arithmetic never drops a collider the exact tests would keep.
constexpr float kSlack = 1e-2f;
// How far a collider may move before its box in the tree is moved.
constexpr float kMargin = 0.1f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }

btDbvtVolume Grown(const Bounds& bounds, float amount) {
  const Vector3 grow(amount, amount, amount);
  return btDbvtVolume::FromMM(ToBt(bounds.min() - grow), ToBt(bounds.max() + grow));
}

// Gathers the colliders of the leaves a query reaches.
struct Gather final : btDbvt::ICollide {
  explicit Gather(std::vector<Collider*>& out) : out(out) {}
  using btDbvt::ICollide::Process;
  void Process(const btDbvtNode* leaf) override { out.push_back(static_cast<Collider*>(leaf->data)); }
  std::vector<Collider*>& out;
};

}  // namespace

struct QueryTree::State {
  btDbvt tree;
  std::unordered_map<const Collider*, btDbvtNode*> leaves;
  // Kept between queries so a query allocates nothing.
  mutable btAlignedObjectArray<const btDbvtNode*> stack;
  std::size_t joinedSinceBalance = 0;
};

QueryTree::QueryTree() : state_(std::make_unique<State>()) {}

QueryTree::~QueryTree() = default;

void QueryTree::Place(Collider& collider) {
  // The widest tolerance a query applies around the bounds, and room to move.
  constexpr float kRoom = WorldShape::kFaceTolerance * 4.0f + kSlack;
  const Bounds bounds = collider.bounds();
  btDbvtVolume roomy = Grown(bounds, kRoom + kMargin);
  const auto [it, made] = state_->leaves.try_emplace(&collider, nullptr);
  if (made) {
    it->second = state_->tree.insert(roomy, &collider);
    ++state_->joinedSinceBalance;
  } else if (!it->second->volume.Contain(Grown(bounds, kRoom))) {
    state_->tree.update(it->second, roomy);
  }
}

void QueryTree::Balance() {
  // A handful of newcomers is not worth a rebuild.
  constexpr std::size_t kFewJoined = 16;
  if (state_->joinedSinceBalance <= kFewJoined || state_->joinedSinceBalance * 4 < state_->leaves.size()) return;
  state_->tree.optimizeTopDown();
  state_->joinedSinceBalance = 0;
}

void QueryTree::Remove(const Collider& collider) {
  const auto it = state_->leaves.find(&collider);
  if (it == state_->leaves.end()) return;
  state_->tree.remove(it->second);
  state_->leaves.erase(it);
}

void QueryTree::Ray(Vector3 origin, Vector3 direction, float maxDistance, std::vector<Collider*>& out) const {
  const btVector3 from = ToBt(origin), d = ToBt(direction);
  const float reach = maxDistance + kSlack;
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
    signs[i] = inverse[i] < 0.0f ? 1u : 0u;
  }
  Gather gather(out);
  const btVector3 none(0, 0, 0);
  state_->tree.rayTestInternal(state_->tree.m_root, from, from + d * reach, inverse, signs, reach, none, none,
                               state_->stack, gather);
}

void QueryTree::Overlap(const Bounds& box, std::vector<Collider*>& out) const {
  Gather gather(out);
  state_->tree.collideTVNoStackAlloc(state_->tree.m_root, Grown(box, kSlack), state_->stack, gather);
}

}  // namespace Engine
