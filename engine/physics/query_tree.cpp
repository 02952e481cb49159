#include "engine/physics/query_tree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/physics/collider.h"
#include "engine/physics/world_shape.h"

namespace Engine {
namespace {

// Room left around the bounds in the tree, beyond the query tests' own tolerances, so the
// tree's float arithmetic never drops a collider the exact tests would keep.
constexpr float kSlack = 1e-2f;
// The widest tolerance a query applies around the bounds, and that slack.
constexpr float kRoom = WorldShape::kFaceTolerance * 4.0f + kSlack;
// How far a collider that moved may move again before its box in the tree is moved.
constexpr float kMargin = 0.1f;
// Below this a direction's component counts as zero: the ray never leaves that slab.
constexpr float kFlat = 1e-18f;
constexpr float kFar = 1e18f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }

btDbvtVolume Grown(const Bounds& bounds, float amount) {
  const Vector3 grow(amount, amount, amount);
  return btDbvtVolume::FromMM(ToBt(bounds.min() - grow), ToBt(bounds.max() + grow));
}

// Gathers the colliders of the leaves a query reaches.
struct Gather final : btDbvt::ICollide {
  Gather(std::vector<Collider*>& out, const btDbvtVolume& box) : out(out), box(box) {}
  using btDbvt::ICollide::Process;
  void Process(const btDbvtNode* leaf) override;
  std::vector<Collider*>& out;
  const btDbvtVolume& box;
};

// A ray's slab test against boxes, set up once per ray.
class RaySlabs {
 public:
  RaySlabs(Vector3 origin, Vector3 direction) {
    for (int i = 0; i < 3; ++i) {
      origin_[i] = origin[i];
      inverse_[i] = std::fabs(direction[i]) < kFlat ? kFar : 1.0f / direction[i];
    }
  }
  // Where the ray enters the closed box, when it does so within reach (0 when it starts inside).
  bool Enter(const btDbvtVolume& box, float reach, float& entry) const {
    const btScalar* lo = box.Mins();
    const btScalar* hi = box.Maxs();
    float first = 0.0f, last = reach;
    for (int i = 0; i < 3; ++i) {
      const float t0 = (lo[i] - origin_[i]) * inverse_[i], t1 = (hi[i] - origin_[i]) * inverse_[i];
      first = std::max(first, std::min(t0, t1));
      last = std::min(last, std::max(t0, t1));
    }
    entry = first;
    return first <= last;
  }

 private:
  float origin_[3];
  float inverse_[3];
};

}  // namespace

// A collider in the tree: its node, and its tight box (its bounds grown by kRoom), which the
// node's box holds and which the queries test before the collider's own.
struct QueryLeaf {
  btDbvtNode* node = nullptr;
  Collider* collider = nullptr;
  btDbvtVolume tight;
};

void Gather::Process(const btDbvtNode* leaf) {
  const auto* record = static_cast<const QueryLeaf*>(leaf->data);
  if (Intersect(record->tight, box)) out.push_back(record->collider);
}

struct QueryTree::State {
  btDbvt tree;
  std::unordered_map<const Collider*, QueryLeaf> leaves;
  // Kept between queries so a query allocates nothing.
  mutable btAlignedObjectArray<const btDbvtNode*> stack;
  // A ray's boxes still to open, the nearest last; room for the deepest tree.
  struct Open {
    const btDbvtNode* node;
    float entry;
  };
  mutable std::vector<Open> open;
  std::size_t joinedSinceBalance = 0;
};

QueryTree::QueryTree() : state_(std::make_unique<State>()) {}

QueryTree::~QueryTree() = default;

void QueryTree::Place(Collider& collider) {
  const auto [it, made] = state_->leaves.try_emplace(&collider);
  QueryLeaf& leaf = it->second;
  if (!made) {
    Fit(leaf);
    return;
  }
  leaf.collider = &collider;
  leaf.tight = Grown(collider.bounds(), kRoom);
  leaf.node = state_->tree.insert(leaf.tight, &leaf);
  ++state_->joinedSinceBalance;
}

void QueryTree::PlaceAll() {
  for (auto& [collider, leaf] : state_->leaves) Fit(leaf);
}

void QueryTree::Fit(QueryLeaf& leaf) {
  const Bounds bounds = leaf.collider->bounds();
  leaf.tight = Grown(bounds, kRoom);
  if (leaf.node->volume.Contain(leaf.tight)) return;
  btDbvtVolume roomy = Grown(bounds, kRoom + kMargin);
  state_->tree.update(leaf.node, roomy);
}

void QueryTree::Balance() {
  // A handful of newcomers is not worth a rebuild.
  constexpr std::size_t kFewJoined = 16;
  // Below this many leaves a subtree is built bottom-up, merging the closest pair each time
  // (its cost grows with the cube of that number; 128, Bullet's default, costs milliseconds).
  constexpr int kBottomUpLeaves = 8;
  if (state_->joinedSinceBalance <= kFewJoined || state_->joinedSinceBalance * 4 < state_->leaves.size()) return;
  state_->tree.optimizeTopDown(kBottomUpLeaves);
  state_->joinedSinceBalance = 0;
}

void QueryTree::Remove(const Collider& collider) {
  const auto it = state_->leaves.find(&collider);
  if (it == state_->leaves.end()) return;
  state_->tree.remove(it->second.node);
  state_->leaves.erase(it);
}

void QueryTree::WalkRay(Vector3 origin, Vector3 direction, float maxDistance, void* context,
                        VisitFunction visit) const {
  const btDbvtNode* root = state_->tree.m_root;
  const RaySlabs slabs(origin, direction);
  float reach = maxDistance + kSlack;
  float entry = 0.0f;
  if (!root || !slabs.Enter(root->volume, reach, entry)) return;
  // Each box opened takes one place and gives at most two, so the stack never holds more
  // than the tree's depth plus one, and the depth is at most the number of leaves.
  std::vector<State::Open>& open = state_->open;
  if (open.size() < state_->leaves.size() + 1) open.resize(state_->leaves.size() + 1);
  State::Open* const bottom = open.data();
  State::Open* top = bottom;
  *top++ = {root, entry};
  while (top != bottom) {
    const State::Open next = *--top;
    // The reach may have shrunk since the box was opened.
    if (next.entry > reach) continue;
    const btDbvtNode* node = next.node;
    if (node->isleaf()) {
      const QueryLeaf& leaf = *static_cast<const QueryLeaf*>(node->data);
      if (slabs.Enter(leaf.tight, reach, entry)) reach = std::min(reach, visit(context, *leaf.collider, reach));
      continue;
    }
    float entries[2];
    const bool meets[2] = {slabs.Enter(node->childs[0]->volume, reach, entries[0]),
                           slabs.Enter(node->childs[1]->volume, reach, entries[1])};
    // The nearer child goes on top, so it is opened first.
    const int nearer = meets[0] && (!meets[1] || entries[0] <= entries[1]) ? 0 : 1;
    if (meets[1 - nearer]) *top++ = {node->childs[1 - nearer], entries[1 - nearer]};
    if (meets[nearer]) *top++ = {node->childs[nearer], entries[nearer]};
  }
}

void QueryTree::Overlap(const Bounds& box, std::vector<Collider*>& out) const {
  const btDbvtVolume volume = Grown(box, kSlack);
  Gather gather(out, volume);
  state_->tree.collideTVNoStackAlloc(state_->tree.m_root, volume, state_->stack, gather);
}

}  // namespace Engine
