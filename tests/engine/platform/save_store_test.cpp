#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/file_io.h"
#include "engine/platform/save_store.h"
#include "engine/platform/temp_folder.h"
#include "support/engine_fixture.h"

namespace {

using Engine::SaveStore;
using nlohmann::json;

class SaveStoreTest : public Testing::EngineTest {
 protected:
  Testing::TempFolder folder_;
  std::string path_ = folder_.File("save.json");

  void WriteRaw(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
};

TEST_F(SaveStoreTest, RecordsRoundTripThroughTheFile) {
  const json record = {{"Coins", 1000}, {"UnlockSkins", {1, 4}}, {"Name", "关卡 12"}, {"Rated", false}};
  {
    SaveStore store(path_);
    EXPECT_FALSE(store.HasKey("gameData"));
    ASSERT_TRUE(store.Set("gameData", record));
    ASSERT_TRUE(store.Set("other", 3));
  }
  SaveStore reopened(path_);
  EXPECT_TRUE(reopened.HasKey("gameData"));
  EXPECT_EQ(reopened.Get("gameData"), record);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"gameData", "other"}));
  EXPECT_TRUE(reopened.DeleteKey("other"));
  EXPECT_FALSE(SaveStore(path_).HasKey("other"));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty());
}

TEST_F(SaveStoreTest, AnUnreadableFileIsKeptAsideAndReadAsEmpty) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"torn in the middle", R"({"gameData": {"Coins": 10)"},
      {"garbage", std::string("\x00\xff\x13garbage", 10)},
      {"an array", "[1, 2]"},
      {"a bare number", "42"},
      {"invalid UTF-8 in a string", "{\"a\": \"\xc3\x28\"}"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(c.bytes);
    log().Clear();
    SaveStore store(path_);
    EXPECT_TRUE(store.Keys().empty());
    const std::string aside = path_ + (round == 0 ? ".unreadable" : ".unreadable-" + std::to_string(round + 1));
    EXPECT_EQ(Engine::FileIo::Read(aside), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(path_));
    ASSERT_EQ(log().Messages(Engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log().ContainsSubstring("kept aside as " + aside, Engine::LogType::Error));
    // The store works on from empty.
    EXPECT_TRUE(store.Set("gameData", 1));
    EXPECT_EQ(SaveStore(path_).Get("gameData"), json(1));
    ++round;
  }
}

TEST_F(SaveStoreTest, AnInterruptedWriteLeavesTheOldRecord) {
  SaveStore(path_).Set("gameData", {{"Coins", 5}});
  // A write that died before its rename leaves a torn temporary file beside the store.
  std::ofstream(path_ + ".tmp") << R"({"gameData": {"Coi)";
  SaveStore store(path_);
  EXPECT_EQ(store.Get("gameData"), (json{{"Coins", 5}}));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));

  // A write that cannot complete leaves file and store as they were.
  std::filesystem::create_directory(path_ + ".tmp");
  std::filesystem::create_directory(path_ + ".tmp/blocker");
  EXPECT_FALSE(store.Set("gameData", {{"Coins", 6}}));
  EXPECT_EQ(store.Get("gameData"), (json{{"Coins", 5}}));
  EXPECT_TRUE(log().ContainsSubstring("Save store write failed", Engine::LogType::Error));
  std::filesystem::remove_all(path_ + ".tmp");
  EXPECT_EQ(SaveStore(path_).Get("gameData"), (json{{"Coins", 5}}));
}

}  // namespace
