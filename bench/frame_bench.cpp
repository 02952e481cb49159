/*
 * Times one frame of a runtime holding 1,000 objects, each with a component whose Update nudges
 * its own local position, after one untimed warm-up frame.
 */
#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/diagnostics/debug.h"

namespace {

// A behaviour that does a little work each frame, as most game components do.
struct Spinner : Engine::Behaviour {
  void Update() override {
    transform().SetLocalPosition(transform().localPosition() + Engine::Vector3(0.001f, 0, 0));
  }
};

void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
  Engine::Debug::ClearSinks();
  Engine::Runtime runtime;
  for (int i = 0; i < 1000; ++i) Engine::GameObject::Create("o")->AddComponent<Spinner>();
  runtime.Step(1.0f / 60.0f);
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  // Counts object updates rather than frames: 1,000 for each timed step, so the rate reads as
  // updates a second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000UpdatingObjects);

}  // namespace
