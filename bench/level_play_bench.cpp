#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/data/asset_database.h"
#include "engine/diagnostics/debug.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/platform_system.h"
#include "engine/scene/scene_manager.h"

// Every frame of a first session played headless from the loading scene through a level:
// the set-up, aiming, the shot, the kill, the bodies falling and the win screen, driven by the
// touches of scenarios/main-road.txt. Each frame is timed on its own; the counters give the
// median, the 99th percentile and the longest frame in microseconds, over all attempts, of the
// wall clock and (cpu_*) of the thread's own processor time, which leaves out waits on the disk;
// play_* are the frames from the one in which "Main" activates, load_* those of the loading
// scene before it (where the assets of "Main" and of the first level load ahead).
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The main road ends on the win screen's close button at frame 1232; a little after it.
constexpr int kFrames = 1300;

double ThreadMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

void Report(benchmark::State& state, const std::string& prefix, std::vector<double>& frames) {
  std::sort(frames.begin(), frames.end());
  const auto at = [&frames](double fraction) {
    return frames[static_cast<std::size_t>(fraction * static_cast<double>(frames.size() - 1))];
  };
  state.counters[prefix + "median_us"] = at(0.5);
  state.counters[prefix + "p99_us"] = at(0.99);
  state.counters[prefix + "max_us"] = frames.back();
}

void BM_LevelPlayFrames(benchmark::State& state) {
  Engine::Debug::ClearSinks();
  const std::filesystem::path source(WEBSWING_SOURCE_DIR);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "webswing-level-play-bench";
  std::vector<double> frames, cpuFrames, loadFrames, playFrames;
  for (auto _ : state) {
    // A first session every time; its log tells whether the attempt played through.
    std::filesystem::remove_all(data);
    const auto log = std::make_shared<Engine::CaptureLogSink>();
    Engine::Debug::AddSink(log);
    Engine::Runtime runtime;
    Engine::AssetDatabase::Current().SetRoot(source / "assets");
    runtime.GetSystem<Engine::PlatformSystem>().SetDataFolder(data.string());
    runtime.GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(
        Engine::ScriptedInput::Load((source / "scenarios" / "main-road.txt").string())));
    Engine::SceneManager::LoadSceneAsync("Loading");
    for (int i = 0; i < kFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadMicroseconds();
      runtime.Step(kFrame);
      cpuFrames.push_back(ThreadMicroseconds() - cpuStart);
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      frames.push_back(took.count());
      (Engine::SceneManager::GetActiveScene().name() == "Main" ? playFrames : loadFrames).push_back(cpuFrames.back());
    }
    Engine::Debug::RemoveSink(log);
    if (!log->Contains("Kill Enemy") || !log->Contains("Win")) {
      state.SkipWithError("the attempt did not kill the enemy and win");
      return;
    }
  }
  std::filesystem::remove_all(data);
  Report(state, "", frames);
  Report(state, "cpu_", cpuFrames);
  Report(state, "load_cpu_", loadFrames);
  Report(state, "play_cpu_", playFrames);
}
BENCHMARK(BM_LevelPlayFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
