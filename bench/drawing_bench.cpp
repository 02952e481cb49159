#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/data/asset_database.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/platform_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"

namespace {

// Frames a second of drawing the first level (the game started as the program starts it and
// played to its first level behind the home screen) offscreen at the window's default size.
void BM_DrawLevel1Offscreen(benchmark::State& state) {
  Engine::Debug::ClearSinks();
  Engine::Runtime runtime;
  Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "webswing-drawing-bench";
  runtime.GetSystem<Engine::PlatformSystem>().SetDataFolder(data.string());
  Engine::OffscreenFrame frame(540, 960);
  Engine::FrameDrawer::UseScreenSize(frame.width(), frame.height());
  Engine::SceneManager::LoadSceneAsync("Loading");
  for (int i = 0; i < 600; ++i) runtime.Step(1.0f / 60.0f);
  Engine::FrameDrawer drawer(*frame.renderer());
  for (auto _ : state) drawer.Draw();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_DrawLevel1Offscreen)->Unit(benchmark::kMillisecond);

}  // namespace
