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
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

// A level-sized world: 200 static boxes and 20 kinematic characters of 11 bodies each,
// moved, stepped and probed with 100 rays a frame; once through the engine, once in raw
// Bullet doing the same work. The ratio of the two times is the engine's overhead.
namespace {

constexpr int kBoxes = 200;
constexpr int kCharacters = 20;
constexpr int kBodiesPerCharacter = 11;
constexpr int kRays = 100;
constexpr float kStep = 0.02f;

Engine::Vector3 BoxPosition(int i) { return {static_cast<float>(i % 20) * 3.0f, static_cast<float>(i / 20) * 3.0f, 0}; }
Engine::Vector3 PartOffset(int part) { return {0.3f * static_cast<float>(part % 3), 0.4f * static_cast<float>(part / 3), 0}; }
Engine::Vector3 CharacterPosition(int c, int frame) {
  return {static_cast<float>(c) * 3.0f + 1.5f + 0.01f * static_cast<float>(frame % 50), 1.5f, 0};
}
Engine::Vector3 RayOrigin(int r) { return {static_cast<float>(r) * 0.6f, -5.0f, 0}; }

void BM_EngineLevel(benchmark::State& state) {
  Engine::Debug::ClearSinks();
  Engine::Runtime runtime;
  Engine::Time::SetFixedDeltaTime(kStep);
  for (int i = 0; i < kBoxes; ++i) {
    Engine::GameObject* box = Engine::GameObject::Create("box");
    box->transform().SetPosition(BoxPosition(i));
    box->AddComponent<Engine::BoxCollider>();
  }
  std::vector<Engine::Transform*> characters;
  for (int c = 0; c < kCharacters; ++c) {
    Engine::GameObject* root = Engine::GameObject::Create("character");
    root->transform().SetPosition(CharacterPosition(c, 0));
    characters.push_back(&root->transform());
    for (int p = 0; p < kBodiesPerCharacter; ++p) {
      Engine::GameObject* part = p == 0 ? root : Engine::GameObject::Create("part", &root->transform());
      part->transform().SetLocalPosition(p == 0 ? part->transform().localPosition() : PartOffset(p));
      part->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
      part->AddComponent<Engine::CapsuleCollider>()->SetRadius(0.1f);
    }
  }
  int frame = 0;
  int hits = 0;
  for (auto _ : state) {
    ++frame;
    for (int c = 0; c < kCharacters; ++c) characters[static_cast<std::size_t>(c)]->SetPosition(CharacterPosition(c, frame));
    runtime.Step(kStep);
    for (int r = 0; r < kRays; ++r) hits += Engine::Physics::Raycast(RayOrigin(r), {0, 1, 0}) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_EngineLevel)->Unit(benchmark::kMicrosecond);

void BM_RawBulletLevel(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btCapsuleShape capsule(0.1f, 1.8f);
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  for (int i = 0; i < kBoxes; ++i) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&box);
    const Engine::Vector3 p = BoxPosition(i);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    world.addCollisionObject(object.get());
    statics.push_back(std::move(object));
  }
  std::vector<std::unique_ptr<btRigidBody>> parts;
  for (int c = 0; c < kCharacters * kBodiesPerCharacter; ++c) {
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &capsule));
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    parts.push_back(std::move(body));
  }
  int frame = 0;
  int hits = 0;
  for (auto _ : state) {
    ++frame;
    for (int c = 0; c < kCharacters; ++c)
      for (int p = 0; p < kBodiesPerCharacter; ++p) {
        const Engine::Vector3 at = CharacterPosition(c, frame) + (p == 0 ? Engine::Vector3() : PartOffset(p));
        parts[static_cast<std::size_t>(c * kBodiesPerCharacter + p)]->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      }
    world.stepSimulation(kStep, 0);
    // Overlapping pairs, as the engine reads them for its events.
    benchmark::DoNotOptimize(dispatcher.getNumManifolds());
    for (int r = 0; r < kRays; ++r) {
      const Engine::Vector3 o = RayOrigin(r);
      const btVector3 from(o.x, o.y, o.z), to(o.x, o.y + 1e4f, o.z);
      btCollisionWorld::ClosestRayResultCallback result(from, to);
      world.rayTest(from, to, result);
      hits += result.hasHit() ? 1 : 0;
    }
  }
  for (auto& body : parts) world.removeRigidBody(body.get());
  for (auto& object : statics) world.removeCollisionObject(object.get());
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RawBulletLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
