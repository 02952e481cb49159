#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/diagnostics/debug.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

// The engine's physics against raw Bullet doing the same work, step and rays timed apart, on
// two worlds: the level world (200 static boxes and 20 kinematic characters of 11 bodies each,
// moved every step) and the ragdoll world (ragdolls of 11 jointed dynamic bodies falling on a
// ground box, dropped again every kDropSteps steps, so joints and contacts are worked; and the
// same ragdolls left lying until they sleep). The ratio of each engine benchmark to its raw
// twin is the engine's overhead. Raw Bullet's dynamic bodies sleep as the engine's do.
namespace {

constexpr int kBoxes = 200;
constexpr int kCharacters = 20;
constexpr int kBodiesPerCharacter = 11;
constexpr int kRays = 100;
constexpr int kRagdolls = 10;
constexpr int kDropSteps = 120;
constexpr float kStep = 0.02f;
constexpr float kPartRadius = 0.1f;
constexpr float kPartHeight = 0.3f;
// The engine's sleeping thresholds (metres and radians per second) and time at rest (seconds).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 1.0f;
constexpr float kTimeAtRest = 1.0f;
// Steps before the resting ragdolls are timed: long enough to land, settle and sleep.
constexpr int kSettleSteps = 500;

Engine::Vector3 BoxPosition(int i) { return {static_cast<float>(i % 20) * 3.0f, static_cast<float>(i / 20) * 3.0f, 0}; }
Engine::Vector3 PartOffset(int part) { return {0.3f * static_cast<float>(part % 3), 0.4f * static_cast<float>(part / 3), 0}; }
Engine::Vector3 CharacterPosition(int c, int frame) {
  return {static_cast<float>(c) * 3.0f + 1.5f + 0.01f * static_cast<float>(frame % 50), 1.5f, 0};
}
Engine::Vector3 RayOrigin(int r) { return {static_cast<float>(r) * 0.6f, -5.0f, 0}; }
// Each part of a ragdoll hangs from the one before it in a binary tree; part 0 is the root.
int PartParent(int part) { return (part - 1) / 2; }
Engine::Vector3 RagdollPartPosition(int ragdoll, int part) {
  return Engine::Vector3(static_cast<float>(ragdoll) * 2.0f, 3.0f, 0) + PartOffset(part);
}

btVector3 ToBt(Engine::Vector3 v) { return {v.x, v.y, v.z}; }

// The engine's side of a world.
struct EngineWorld {
  EngineWorld() {
    Engine::Debug::ClearSinks();
    Engine::Time::SetFixedDeltaTime(kStep);
  }
  Engine::Runtime runtime;
};

struct EngineLevel : EngineWorld {
  EngineLevel() {
    for (int i = 0; i < kBoxes; ++i) {
      Engine::GameObject* box = Engine::GameObject::Create("box");
      box->transform().SetPosition(BoxPosition(i));
      box->AddComponent<Engine::BoxCollider>();
    }
    for (int c = 0; c < kCharacters; ++c) {
      Engine::GameObject* root = Engine::GameObject::Create("character");
      root->transform().SetPosition(CharacterPosition(c, 0));
      characters.push_back(&root->transform());
      for (int p = 0; p < kBodiesPerCharacter; ++p) {
        Engine::GameObject* part = p == 0 ? root : Engine::GameObject::Create("part", &root->transform());
        part->transform().SetLocalPosition(p == 0 ? part->transform().localPosition() : PartOffset(p));
        part->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        part->AddComponent<Engine::CapsuleCollider>()->SetRadius(kPartRadius);
      }
    }
  }
  void Step() {
    ++frame;
    for (int c = 0; c < kCharacters; ++c) characters[static_cast<std::size_t>(c)]->SetPosition(CharacterPosition(c, frame));
    runtime.Step(kStep);
  }
  std::vector<Engine::Transform*> characters;
  int frame = 0;
};

struct EngineRagdolls : EngineWorld {
  EngineRagdolls() {
    Engine::GameObject* ground = Engine::GameObject::Create("ground");
    ground->transform().SetPosition({10, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});
    for (int r = 0; r < kRagdolls; ++r) {
      std::vector<Engine::GameObject*> made;
      for (int p = 0; p < kBodiesPerCharacter; ++p) {
        Engine::GameObject* part =
            Engine::GameObject::Create("part", p == 0 ? nullptr : &made[static_cast<std::size_t>(PartParent(p))]->transform());
        part->transform().SetPosition(RagdollPartPosition(r, p));
        auto* body = part->AddComponent<Engine::Rigidbody>();
        auto* capsule = part->AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(kPartRadius);
        capsule->SetHeight(kPartHeight);
        if (p > 0)
          part->AddComponent<Engine::CharacterJoint>()->SetConnectedBody(
              made[static_cast<std::size_t>(PartParent(p))]->GetComponent<Engine::Rigidbody>());
        made.push_back(part);
        parts.push_back(body);
      }
    }
  }
  void Step() {
    if (++steps % kDropSteps == 0) Drop();
    runtime.Step(kStep);
  }
  void Drop() {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const int r = static_cast<int>(i) / kBodiesPerCharacter, p = static_cast<int>(i) % kBodiesPerCharacter;
      parts[i]->transform().SetPosition(RagdollPartPosition(r, p));
      parts[i]->transform().SetRotation(Engine::Quaternion::identity());
      parts[i]->SetVelocity({});
      parts[i]->SetAngularVelocity({});
    }
  }
  std::vector<Engine::Rigidbody*> parts;
  int steps = 0;
};

// The ragdolls dropped once and left lying.
struct EngineRagdollsAtRest : EngineRagdolls {
  void Step() { runtime.Step(kStep); }
  int Sleeping() const {
    int sleeping = 0;
    for (const Engine::Rigidbody* part : parts) sleeping += part->IsSleeping() ? 1 : 0;
    return sleeping;
  }
};

// Raw Bullet's side of a world.
struct RawWorld {
  RawWorld() : capsule(kPartRadius, kPartHeight - 2.0f * kPartRadius) { gDeactivationTime = kTimeAtRest; }
  ~RawWorld() {
    for (auto& joint : joints) world.removeConstraint(joint.get());
    for (auto& body : bodies) world.removeRigidBody(body.get());
    for (auto& object : statics) world.removeCollisionObject(object.get());
  }
  void AddStatic(btCollisionShape& shape, Engine::Vector3 at) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    world.addCollisionObject(object.get());
    statics.push_back(std::move(object));
  }
  // Kinematic when massless.
  btRigidBody& AddBody(btCollisionShape& shape, float mass, Engine::Vector3 at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBt(at));
    auto body = std::make_unique<btRigidBody>(info);
    if (mass == 0.0f) {
      // Moved every step.
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    } else {
      body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    }
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return *bodies.back();
  }
  void Step() {
    world.stepSimulation(kStep, 0);
    // The touching pairs, as an engine would read them for its events.
    int touching = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
      touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
    benchmark::DoNotOptimize(touching);
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape ground{btVector3(50, 0.5f, 50)};
  btCapsuleShape capsule;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
};

struct RawLevel : RawWorld {
  RawLevel() {
    for (int i = 0; i < kBoxes; ++i) AddStatic(box, BoxPosition(i));
    for (int c = 0; c < kCharacters * kBodiesPerCharacter; ++c) AddBody(tallCapsule, 0, {});
  }
  void Step() {
    ++frame;
    for (int c = 0; c < kCharacters; ++c)
      for (int p = 0; p < kBodiesPerCharacter; ++p) {
        const Engine::Vector3 at = CharacterPosition(c, frame) + (p == 0 ? Engine::Vector3() : PartOffset(p));
        bodies[static_cast<std::size_t>(c * kBodiesPerCharacter + p)]->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBt(at)));
      }
    RawWorld::Step();
  }
  // The engine's capsule collider of radius 0.1 and the default height 2.
  btCapsuleShape tallCapsule{kPartRadius, 2.0f - 2.0f * kPartRadius};
  int frame = 0;
};

struct RawRagdolls : RawWorld {
  RawRagdolls() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // As the engine keeps them: the ground rests, and resting objects keep their boxes.
    world.setForceUpdateAllAabbs(false);
    AddStatic(ground, {10, -0.5f, 0});
    statics.back()->setActivationState(ISLAND_SLEEPING);
    for (int r = 0; r < kRagdolls; ++r)
      for (int p = 0; p < kBodiesPerCharacter; ++p) {
        btRigidBody& body = AddBody(capsule, 1.0f, RagdollPartPosition(r, p));
        if (p == 0) continue;
        btRigidBody& parent = *bodies[static_cast<std::size_t>(r * kBodiesPerCharacter + PartParent(p))];
        const btTransform inParent = parent.getWorldTransform().inverse() * body.getWorldTransform();
        auto joint = std::make_unique<btConeTwistConstraint>(body, parent, btTransform::getIdentity(), inParent);
        joint->setLimit(40.0f * SIMD_RADS_PER_DEG, 40.0f * SIMD_RADS_PER_DEG, 20.0f * SIMD_RADS_PER_DEG);
        world.addConstraint(joint.get(), true);
        joints.push_back(std::move(joint));
      }
  }
  void Step() {
    if (++steps % kDropSteps == 0) Drop();
    RawWorld::Step();
  }
  void Drop() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const int r = static_cast<int>(i) / kBodiesPerCharacter, p = static_cast<int>(i) % kBodiesPerCharacter;
      bodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(RagdollPartPosition(r, p))));
      bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
      bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
      bodies[i]->activate(true);
    }
  }
  int steps = 0;
};

struct RawRagdollsAtRest : RawRagdolls {
  void Step() { RawWorld::Step(); }
  int Sleeping() const {
    int sleeping = 0;
    for (const auto& body : bodies) sleeping += body->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
    return sleeping;
  }
};

// The timed steps, apart so that an instruction count can take them alone.
template <class World>
[[gnu::noinline]] void TimedSteps(World& world, benchmark::State& state) {
  for (auto _ : state) world.Step();
}

template <class World>
void BM_Step(benchmark::State& state) {
  World world;
  // The first step puts every object in the simulation; the steps after it are the steady state.
  world.Step();
  TimedSteps(world, state);
}

// The ragdolls timed once they lie asleep; "sleeping" counts the bodies that do.
template <class World>
void BM_RestStep(benchmark::State& state) {
  World world;
  for (int i = 0; i < kSettleSteps; ++i) world.Step();
  TimedSteps(world, state);
  state.counters["sleeping"] = world.Sleeping();
}

// Nearest hits, or (all) every hit of each ray.
template <bool all>
void BM_EngineRays(benchmark::State& state) {
  EngineLevel level;
  level.Step();
  std::size_t hits = 0;
  for (auto _ : state)
    for (int r = 0; r < kRays; ++r) {
      if constexpr (all) {
        hits += Engine::Physics::RaycastAll(RayOrigin(r), {0, 1, 0}).size();
      } else {
        hits += Engine::Physics::Raycast(RayOrigin(r), {0, 1, 0}) ? 1 : 0;
      }
    }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
}

template <bool all>
void BM_RawBulletRays(benchmark::State& state) {
  RawLevel level;
  level.Step();
  std::size_t hits = 0;
  for (auto _ : state)
    for (int r = 0; r < kRays; ++r) {
      const Engine::Vector3 o = RayOrigin(r);
      const btVector3 from(o.x, o.y, o.z), to(o.x, o.y + 1e4f, o.z);
      if constexpr (all) {
        btCollisionWorld::AllHitsRayResultCallback result(from, to);
        level.world.rayTest(from, to, result);
        hits += static_cast<std::size_t>(result.m_collisionObjects.size());
      } else {
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        level.world.rayTest(from, to, result);
        hits += result.hasHit() ? 1 : 0;
      }
    }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
}

BENCHMARK_TEMPLATE(BM_Step, EngineLevel)->Name("BM_EngineLevelStep")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Step, RawLevel)->Name("BM_RawBulletLevelStep")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Step, EngineRagdolls)->Name("BM_EngineRagdollStep")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Step, RawRagdolls)->Name("BM_RawBulletRagdollStep")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RestStep, EngineRagdollsAtRest)->Name("BM_EngineRagdollRestStep")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RestStep, RawRagdollsAtRest)->Name("BM_RawBulletRagdollRestStep")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_EngineRays, false)->Name("BM_EngineRays")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RawBulletRays, false)->Name("BM_RawBulletRays")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_EngineRays, true)->Name("BM_EngineRaysAll")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RawBulletRays, true)->Name("BM_RawBulletRaysAll")->Unit(benchmark::kMicrosecond);

}  // namespace
