/*
 * Times one 1/60 s frame with 10,000 delays or 10,000 tweens in flight. Each load lasts 1000 s,
 * about 60,000 such frames, and a first step is taken before the timed loop so that its cost stays
 * out of the result.
 */
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kCount = 10000;

Engine::Task<> Wait(float seconds) { co_await Engine::Delay(seconds); }

// One frame over 10,000 pending delays.
void BM_AdvanceDelays(benchmark::State& state) {
  Engine::Runtime runtime;
  for (int i = 0; i < kCount; ++i) Wait(1000.0f).Forget();
  runtime.Step(1.0f / 60.0f);
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
}
BENCHMARK(BM_AdvanceDelays);

// One frame over 10,000 running tweens.
void BM_AdvanceTweens(benchmark::State& state) {
  Engine::Runtime runtime;
  std::vector<float> values(kCount);
  // The lambdas refer to the elements themselves, so the vector has its full size beforehand.
  for (float& v : values) Engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1000.0f);
  runtime.Step(1.0f / 60.0f);
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_AdvanceTweens);

}  // namespace
