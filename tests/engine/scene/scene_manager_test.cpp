/*
 * Loads scenes asynchronously and checks when the old scene goes, when the new one appears and in
 * what order its components wake. The operation that LoadSceneAsync returns carries the state: its
 * activation can be held back, and the swap then waits until it is allowed and a frame has run.
 * TestRecorder's journal is shared by all recorders, so tests clear it before the stretch they
 * want to observe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/object_functions.h"
#include "engine/core/scene.h"
#include "engine/data/data_test.h"
#include "engine/scene/scene_manager.h"

namespace {

using Engine::GameObject;
using Engine::SceneManager;
using Testing::TestHolder;
using Testing::TestRecorder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SceneManagerTest : public Testing::DataTest {};

TEST_F(SceneManagerTest, HeldActivationKeepsTheOldSceneUntilAllowed) {
  GameObject* old = GameObject::Create("Old");
  old->AddComponent<TestRecorder>();
  GameObject* kept = GameObject::Create("Kept");
  kept->AddComponent<TestRecorder>();
  Engine::DontDestroyOnLoad(kept);
  // The reference turns false once the object is destroyed, which a raw pointer could not show.
  const Engine::Ref<GameObject> oldRef(old);
  // Waking the two recorders above may already have written lines, and these must not count later.
  TestRecorder::Journal().clear();

  const auto operation = SceneManager::LoadSceneAsync("Tests/Scenes/Second");
  ASSERT_NE(operation, nullptr);
  operation->SetAllowSceneActivation(false);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_FALSE(operation->isDone());
  // A held load stops at 0.9; the remainder belongs to the activation.
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_TRUE(oldRef);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Scene");
  EXPECT_EQ(Engine::FindObjectOfType<TestHolder>(), nullptr);
  TestRecorder::Journal().clear();

  bool completed = false;
  // The callback is registered while the load is still held, so it is the coming activation that
  // sets the flag.
  operation->OnCompleted([&] { completed = true; });
  operation->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FALSE(oldRef);
  EXPECT_TRUE(kept->alive());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  // The match is exact, so it also proves that Kept, which survives the change of scene, is not
  // woken a second time.
  EXPECT_THAT(TestRecorder::Journal(), ElementsAre("Awake Manager", "OnEnable Manager"));

  const std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
  ASSERT_EQ(roots.size(), 3u);
  // A reference from one root to another is resolved by the time the scene is active.
  EXPECT_EQ(roots[0]->GetComponent<TestHolder>()->target.get(), roots[1]);
  EXPECT_EQ(roots[1]->name(), "Level");
  EXPECT_FALSE(roots[2]->activeSelf());

  TestRecorder::Journal().clear();
  Step();
  // Start comes one frame after Awake and OnEnable, because activation happens at the end of its
  // frame.
  EXPECT_THAT(TestRecorder::Journal(), ElementsAre("Start Manager"));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(SceneManagerTest, AllowedActivationHappensAtTheEndOfTheFrame) {
  const auto operation = SceneManager::LoadSceneAsync("Tests/Scenes/Second");
  EXPECT_FALSE(operation->isDone());
  Step();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneManagerTest, AHeldSceneIsBuiltAheadOnceItsAssetsAreLoadedAndWokenOnlyOnActivation) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("webswing-held-scene-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "Scenes");
  // The unknown component type is a probe: its error is logged when the root is built, which
  // reveals the moment of building although nothing wakes.
  std::ofstream(folder / "Scenes" / "Held.json") << R"({"type": "Scene", "roots": [
      {"name": "Manager", "components": [{"type": "TestRecorder"}, {"type": "Unknown"}]},
      {"prefab": "Part", "name": "Part"}]})";
  // The unnamed stream closes at the end of the statement, so the file is fully written before the
  // load begins.
  std::ofstream(folder / "Part.json") << R"({"type": "Prefab", "root": {"components": [{"type": "TestRecorder"}]}})";
  Engine::AssetDatabase::Current().SetRoot(folder);

  const auto operation = SceneManager::LoadSceneAsync("Held");
  ASSERT_NE(operation, nullptr);
  operation->SetAllowSceneActivation(false);
  // The limit of 600 frames lets a stalled preload end in failed checks instead of an endless
  // loop.
  for (int i = 0; i < 600 && Engine::AssetDatabase::Current().preloading(); ++i) Step();
  for (int i = 0; i < 3; ++i) Step();  // a root a frame, from the frame after the preloads
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("roots/0/components/1/type: unknown component type 'Unknown'")))
      << "built while the load waits";
  EXPECT_THAT(TestRecorder::Journal(), IsEmpty()) << "nothing built ahead wakes";
  // Objects built ahead stay hidden from searches until their scene is activated.
  EXPECT_EQ(Engine::FindObjectOfType<TestRecorder>(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Scene");

  operation->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(operation->isDone());
  // Each root finishes Awake and OnEnable before the next root begins, in file order.
  EXPECT_THAT(TestRecorder::Journal(), ElementsAre("Awake Manager", "OnEnable Manager", "Awake Part", "OnEnable Part"));
  const std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Manager");
  EXPECT_EQ(roots[1]->name(), "Part");
  EXPECT_EQ(Engine::FindObjectOfType<TestRecorder>(), roots[0]->GetComponent<TestRecorder>());
  EXPECT_EQ(Errors().size(), 1u) << "the objects built ahead are the ones woken: nothing is built twice";
  std::filesystem::remove_all(folder);
}

TEST_F(SceneManagerTest, UnknownSceneGivesNullAndAnError) {
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Tests/Skins/Red"), nullptr);
  // A bare name is looked up under Scenes, while a name with a slash is taken as a path from the
  // asset root.
  EXPECT_THAT(Errors(), ElementsAre("Scene 'Nowhere' could not be loaded: no scene file at 'Scenes/Nowhere'",
                                    "Scene 'Tests/Skins/Red' could not be loaded: no scene file at 'Tests/Skins/Red'"));
}

}  // namespace
