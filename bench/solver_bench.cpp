#include <benchmark/benchmark.h>

#include "engine/diagnostics/debug.h"
#include "tools/solver/level_solver.h"
#include "tools/solver/template_list.h"

namespace {

const std::filesystem::path Assets = WEBSWING_SOURCE_DIR "/assets";

// The solver's search for each level template: the time per level, and as counters the shots of
// the winning line, the idle states expanded and the shots played in all.
void BM_SolveLevel(benchmark::State& state) {
  Engine::Debug::ClearSinks();
  const int level = static_cast<int>(state.range(0));
  Solver::Solution solution;
  for (auto _ : state) solution = Solver::LevelSolver(Assets, level).Solve();
  state.counters["won"] = solution.found ? 1 : 0;
  state.counters["shots"] = static_cast<double>(solution.shots.size());
  state.counters["nodes"] = solution.nodes;
  state.counters["shotsPlayed"] = solution.shotsPlayed;
}

void EveryTemplate(benchmark::internal::Benchmark* bench) {
  for (const int level : Solver::TemplateNumbers(Assets)) bench->Arg(level);
}
BENCHMARK(BM_SolveLevel)->Apply(EveryTemplate)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
