/*
 * Times whole frames of a scene of animated figures with particle systems and a camera rig, and
 * separately the frustum test of one box. The frame benchmark builds its scene once from the
 * declared component, the walk clip and the rig, then only steps the runtime in the timed loop.
 * Each benchmark has its own Runtime, created before the objects it holds.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/geometry_utility.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/rendering/particle_system.h"

namespace {

// Counts the footstep events of its walk cycle.
struct Footsteps : Engine::Behaviour {
  int steps = 0;
  void Step() { ++steps; }
};

// The name "Step" registered here is the one the walk clip's events carry, so the two spellings
// have to match.
const Engine::Declaration<Footsteps> footstepsDeclaration =
    Engine::Declaration<Footsteps>("BenchFootsteps").Method("Step", &Footsteps::Step);

// A level's worth of animated figures, effects and the camera rig, stepped frame after frame.
void BM_FrameOfAnimatorsEffectsAndRig(benchmark::State& state) {
  Engine::Debug::ClearSinks();
  Engine::Runtime runtime;
  Engine::AnimatorController controller("Figure");
  controller.AddState(Engine::AnimationClip("Walk", 0.8f, true, {{0.2f, "Step"}, {0.6f, "Step"}}));
  const int figures = static_cast<int>(state.range(0));
  for (int i = 0; i < figures; ++i) {
    auto* figure = Engine::GameObject::Create("Figure");
    figure->AddComponent<Footsteps>();
    figure->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(&controller);
    figure->AddComponent<Engine::ParticleSystem>();
  }
  auto* cameraObject = Engine::GameObject::Create("Main Camera");
  cameraObject->AddComponent<Engine::Camera>();
  cameraObject->AddComponent<Engine::CameraBrain>();
  Engine::GameObject::Create("Follow")->AddComponent<Engine::VirtualCamera>();
  // An untimed first frame keeps one-off start-up work out of the measured ones.
  runtime.Step(1.0f / 60.0f);
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_FrameOfAnimatorsEffectsAndRig)->Arg(50)->Arg(500);

// The visibility test every enemy makes each frame.
void BM_FrustumTestOfABox(benchmark::State& state) {
  Engine::Debug::ClearSinks();
  Engine::Runtime runtime;
  auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
  camera->SetOrthographic(true);
  camera->transform().SetPosition({0, 0, -10});
  float x = 0.0f;
  for (auto _ : state) {
    const auto planes = Engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    benchmark::DoNotOptimize(Engine::GeometryUtility::TestPlanesAABB(planes, Engine::Bounds({x, 0, 0}, {1, 1, 1})));
    // x drifts by 0.01 a test from 0 to just past 10, then jumps to -10, so later sweeps take
    // about 2,000 tests and the box does not stay in one spot.
    x = x > 10.0f ? -10.0f : x + 0.01f;
  }
}
BENCHMARK(BM_FrustumTestOfABox);

}  // namespace
