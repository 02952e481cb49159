/*
 * Checks that assets asked for ahead of time are built over later frames, together with the assets
 * they name. Preload queues a path, Step lets frames pass and Finish waits for the queue to empty;
 * Resources::Load then has to return what was built. Several tests delete the asset folder before
 * loading, so that a late read from disk cannot pass for a preload.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/data_test.h"
#include "engine/data/resources.h"

namespace {

using Engine::AssetDatabase;
using Engine::GameObject;
using Engine::Resources;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A frame's own work that takes a millisecond while `busy`.
class BusyWork : public Engine::Behaviour {
 public:
  bool busy = false;
  // Spins on the steady clock instead of sleeping, and returns at once when not busy.
  void Update() override {
    const auto start = std::chrono::steady_clock::now();
    while (busy && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1)) {
    }
  }
};

// Assets in a folder of the test's own: a prefab "Outer" that nests "Inner", whose holder names
// the data asset "Skin"; "Ring" and "Back" name each other.
class PreloadTest : public Testing::DataTest {
 protected:
  // GoogleTest makes a new fixture for each test, so each one starts with freshly written files.
  // The folder is cleared first because a former run with the same process id may have left files,
  // and the root is set once the files are there.
  PreloadTest() : folder(std::filesystem::temp_directory_path() / ("webswing-preload-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    Write("Outer", R"({"type": "Prefab", "root": {"name": "Outer", "children": [{"prefab": "Inner"}]}})");
    Write("Inner", R"({"type": "Prefab", "root": {"name": "Inner", "components": [{"type": "TestHolder", "fields": {"label": "Skin"}}]}})");
    Write("Skin", R"({"type": "TestSkin", "fields": {"title": "Blue", "price": 5}})");
    Write("Ring", R"({"type": "Prefab", "root": {"name": "Ring", "children": [{"prefab": "Back"}]}})");
    Write("Back", R"({"type": "Prefab", "root": {"name": "Back", "children": [{"prefab": "Ring"}]}})");
    AssetDatabase::Current().SetRoot(folder);
  }
  // Removing a folder that a test has already deleted is no error; remove_all then just counts
  // nothing.
  ~PreloadTest() override { std::filesystem::remove_all(folder); }
  // Takes the asset path without its ending, as Load does, and creates the folder on demand, since
  // a test may point folder at a new place before writing.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (path + ".json")) << text;
  }
  // Steps frames until the preloaded assets are built (a bounded number).
  void Finish() {
    // The bound turns a preload that never ends into a failure instead of a hang. The assertion
    // leaves only this helper, and the calling test goes on.
    for (int i = 0; i < 600 && AssetDatabase::Current().preloading(); ++i) Step();
    ASSERT_FALSE(AssetDatabase::Current().preloading());
  }

  // A test may change this; the destructor then removes the folder it names last, so the earlier
  // one has to be removed by the test.
  std::filesystem::path folder;
};

TEST_F(PreloadTest, APreloadedAssetAndTheAssetsItNamesAreBuiltBeforeTheyAreUsed) {
  AssetDatabase::Current().Preload("Outer");
  Finish();
  // The files are gone: only what was built ahead can answer.
  std::filesystem::remove_all(folder);
  const GameObject* outer = Resources::Load<GameObject>("Outer");
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->transform().childCount(), 1);
  ASSERT_NE(Resources::Load<GameObject>("Inner"), nullptr);
  // Skin is reached only through Inner's label, an ordinary string field whose text happens to
  // match an asset's path.
  const Testing::TestSkin* skin = Resources::Load<Testing::TestSkin>("Skin");
  ASSERT_NE(skin, nullptr) << "a string that names an asset file is loaded too";
  EXPECT_EQ(skin->title, "Blue");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreloadTest, ALoadOfAnAssetStillWaitingGivesTheSameAssetAtOnce) {
  AssetDatabase::Current().Preload("Outer");
  // No frame has passed since the preload, so this load has to do the work itself. The pointer
  // check after Finish shows that the rest of the preload did not build a second Outer.
  const GameObject* outer = Resources::Load<GameObject>("Outer");
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->transform().childCount(), 1);
  Finish();
  EXPECT_EQ(Resources::Load<GameObject>("Outer"), outer);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreloadTest, AssetsThatNameEachOtherInARingAreLoadedAndReportedAsALoadDoes) {
  AssetDatabase::Current().Preload("Ring");
  Finish();
  EXPECT_NE(Resources::Load<GameObject>("Ring"), nullptr);
  // The errors come from the inside out: Ring needs Back, Back needs Ring while it is still
  // loading, which is reported first, and then Back reports its missing child. Ring itself still
  // loads.
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Ring: the asset refers to itself"), HasSubstr("Back: root/children/0/prefab")));
}

TEST_F(PreloadTest, AFrameBusyWithItsOwnWorkLeavesTheBuildsToTheNextFrame) {
  BusyWork* work = GameObject::Create("Work")->AddComponent<BusyWork>();
  Step();
  AssetDatabase::Current().Preload("Skin");
  work->busy = true;
  Step();
  EXPECT_TRUE(AssetDatabase::Current().preloading()) << "the frame spent the builds' time on its own work";
  // The component is still busy in this frame, yet the build is done: own work may put the builds
  // off for one frame but not starve them.
  Step();
  EXPECT_FALSE(AssetDatabase::Current().preloading()) << "the next frame builds, busy or not";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreloadTest, AnAssetLoadedBeforeAPreloadNamesItCountsAsLoaded) {
  const GameObject* inner = Resources::Load<GameObject>("Inner");
  ASSERT_NE(inner, nullptr);
  AssetDatabase::Current().Preload("Outer");
  // Outer nests the Inner that is already loaded, so finishing must reuse it and not replace the
  // pointer held above.
  Finish();
  EXPECT_NE(Resources::Load<GameObject>("Outer"), nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("Inner"), inner) << "loaded once";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreloadTest, AfterAChangeOfFolderWhatAPreloadNamesIsReadFromTheNewFolder) {
  AssetDatabase::Current().Preload("Inner");
  AssetDatabase::Current().Preload("Outer");
  const std::filesystem::path first = folder;
  folder = first.string() + "-new";
  Write("Other", R"({"type": "Prefab", "root": {"name": "Other", "children": [{"prefab": "Inner"}]}})");
  Write("Inner", R"({"type": "Prefab", "root": {"name": "New inner"}})");
  // Inner and Outer are still queued from the first folder at this point. Changing the root must
  // drop them, or the old Inner could be taken for the one that Other names.
  AssetDatabase::Current().SetRoot(folder);
  std::filesystem::remove_all(first);
  AssetDatabase::Current().Preload("Other");
  Finish();
  // With both folders gone, Other and its child can only come from what the preload built.
  std::filesystem::remove_all(folder);
  const GameObject* other = Resources::Load<GameObject>("Other");
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(other->transform().childCount(), 1);
  EXPECT_EQ(other->transform().GetChild(0)->gameObject().name(), "New inner");
  // Outer was queued before the change but has no file in the new folder, so it is an ordinary
  // missing path: null and no error.
  EXPECT_EQ(Resources::Load<GameObject>("Outer"), nullptr) << "the former folder's file is gone";
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
