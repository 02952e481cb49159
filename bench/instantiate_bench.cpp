/*
 * Times two ways a tree of objects comes into being: copying one already in memory, and loading a
 * prefab by its path. The copying benchmark builds its source tree once and clones it in each
 * iteration; the loading one builds and tears down a whole runtime around each load. In both, the
 * clean-up inside the loop happens with the timer paused, so the figures cover creation alone.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/data/declaration.h"
#include "engine/data/instantiate.h"
#include "engine/diagnostics/debug.h"

namespace {

// A component with the usual mix of fields: numbers, a vector, a list and references.
struct Part : Engine::Behaviour {
  int hits = 3;
  float speed = 1.0f;
  Engine::Vector3 offset;
  std::vector<Engine::Vector3> path{{0, 0, 0}, {1, 0, 0}};
  Engine::Ref<Engine::GameObject> link;
  Engine::Ref<Part> partner;
};

const Engine::Declaration<Part> partDeclaration = Engine::Declaration<Part>("BenchPart")
                                                      .Field("hits", &Part::hits)
                                                      .Field("speed", &Part::speed)
                                                      .Field("offset", &Part::offset)
                                                      .Field("path", &Part::path)
                                                      .Field("link", &Part::link)
                                                      .Field("partner", &Part::partner);

// 300 objects (a root, 20 branches of 14 objects and 19 more leaves), 1,000 parts whose
// references point inside the tree.
Engine::GameObject* BuildTree() {
  std::vector<Engine::GameObject*> objects{Engine::GameObject::Create("root")};
  while (objects.size() < 300) {
    // Object n hangs from object (n - 1) / 14, which is always made already: 1 to 14 from the
    // root, 15 to 28 from object 1, and 299 from object 21.
    Engine::GameObject* parent = objects[(objects.size() - 1) / 14];
    objects.push_back(Engine::GameObject::Create(std::to_string(objects.size()), &parent->transform()));
  }
  std::vector<Part*> parts;
  for (int i = 0; i < 1000; ++i) {
    // Parts go round the objects in turn; 1,000 over 300 leaves objects 0 to 99 with four and the
    // others with three.
    Part* part = objects[i % objects.size()]->AddComponent<Part>();
    part->link = objects[(i * 7) % objects.size()];
    if (!parts.empty()) part->partner = parts[(i * 13) % parts.size()];
    parts.push_back(part);
  }
  objects.front()->SetActive(false);
  return objects.front();
}

void BM_Instantiate300ObjectsWith1000Components(benchmark::State& state) {
  Engine::Debug::ClearSinks();
  Engine::Runtime runtime;
  const Engine::GameObject* original = BuildTree();
  for (auto _ : state) {
    Engine::GameObject* copy = Engine::Instantiate(original);
    state.PauseTiming();
    // Destroyed at once, so copies don't pile up in the runtime from one iteration to the next.
    Engine::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate300ObjectsWith1000Components)->Unit(benchmark::kMicrosecond);

// The first load of one of the game's larger prefabs, from its file to the built tree, with the
// assets it names (fonts, sprites, materials, animations), in a fresh run each time.
void BM_LoadGamePrefab(benchmark::State& state, const char* path) {
  Engine::Debug::ClearSinks();
  const std::filesystem::path assets = std::filesystem::path(WEBSWING_SOURCE_DIR) / "assets";
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<Engine::Runtime>();
    Engine::AssetDatabase::Current().SetRoot(assets);
    state.ResumeTiming();
    if (!Engine::AssetDatabase::Current().Load(path)) state.SkipWithError("the prefab did not load");
    state.PauseTiming();
    // Reset by hand while paused; left to the end of the scope, the runtime would be destroyed
    // after timing resumes and count as loading.
    runtime.reset();
    state.ResumeTiming();
  }
}
// The middle argument only labels the benchmark; the last is the path handed to Load.
BENCHMARK_CAPTURE(BM_LoadGamePrefab, Canvas, "Prefabs/Main/Canvas")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadGamePrefab, Managers, "Prefabs/Main/Managers")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadGamePrefab, Hero, "Prefabs/Characters/Hero")->Unit(benchmark::kMicrosecond);

}  // namespace
