/*
 * Checks a store that keeps JSON values by key in one file, through clean round trips, damaged
 * files, failed writes and bursts of changes. Set changes the record in memory and may succeed
 * while the disk fails; Flush reports whether the file has caught up, and destroying the store
 * also gets pending changes out. For this reason a test opens the path with another store only
 * after a Flush or after the first store is gone.
 */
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
  // Built from folder_, so it has to stay declared after it.
  std::string path_ = folder_.File("save.json");

  // Binary mode keeps the damaged bytes exactly as given, and the temporary stream is closed
  // before the function returns.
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
  EXPECT_TRUE(reopened.Flush());
  EXPECT_FALSE(SaveStore(path_).HasKey("other"));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty());
}

TEST_F(SaveStoreTest, AnUnreadableFileIsKeptAsideAndReadAsEmpty) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The garbage starts with a zero byte, so its length is passed along (3 escaped bytes and 7
  // letters make 10); without it the string would end up empty. The number 1e400 is well-formed
  // JSON but beyond the range of a double.
  const Case cases[] = {
      {"empty", ""},
      {"torn in the middle", R"({"gameData": {"Coins": 10)"},
      {"garbage", std::string("\x00\xff\x13garbage", 10)},
      {"an array", "[1, 2]"},
      {"a bare number", "42"},
      {"invalid UTF-8 in a string", "{\"a\": \"\xc3\x28\"}"},
      {"a number too large", R"({"gameData": {"Coins": 1e400}})"},
      {"nested too deep", "{\"gameData\": " + std::string(60000, '[') + std::string(60000, ']') + "}"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(c.bytes);
    log().Clear();
    SaveStore store(path_);
    EXPECT_TRUE(store.Keys().empty());
    // Earlier copies are still there in later rounds and must not be overwritten: round 0 gives
    // ".unreadable", round 1 gives ".unreadable-2".
    const std::string aside = path_ + (round == 0 ? ".unreadable" : ".unreadable-" + std::to_string(round + 1));
    EXPECT_EQ(Engine::FileIo::Read(aside), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(path_));
    ASSERT_EQ(log().Messages(Engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log().ContainsSubstring("kept aside as " + aside, Engine::LogType::Error));
    // The store works on from empty.
    EXPECT_TRUE(store.Set("gameData", 1));
    // The store is still open when the next line reads the file through another one, so the change
    // must be flushed first.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SaveStore(path_).Get("gameData"), json(1));
    ++round;
  }
}

TEST_F(SaveStoreTest, AnInterruptedWriteLeavesTheOldRecord) {
  // This temporary store is destroyed at the end of the statement, which puts the 5 on disk.
  SaveStore(path_).Set("gameData", {{"Coins", 5}});
  // A write that died before its rename leaves a torn temporary file beside the store.
  std::ofstream(path_ + ".tmp") << R"({"gameData": {"Coi)";
  SaveStore store(path_);
  EXPECT_EQ(store.Get("gameData"), (json{{"Coins", 5}}));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));

  // A write that cannot complete leaves the file as it was and says so; the store keeps the
  // newer record and writes it once it can.
  std::filesystem::create_directory(path_ + ".tmp");
  // The directory takes the name the temporary file needs, and its content keeps a plain remove,
  // which only deletes empty directories, from clearing it away.
  std::filesystem::create_directory(path_ + ".tmp/blocker");
  EXPECT_TRUE(store.Set("gameData", {{"Coins", 6}}));
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(store.Get("gameData"), (json{{"Coins", 6}}));
  EXPECT_EQ(log().Count("Save store write failed: cannot create " + path_ + ".tmp: Is a directory"), 2)
      << "the write and its one retry";
  // Memory holds 6 by now while the file still holds the whole old record with 5.
  EXPECT_EQ(json::parse(*Engine::FileIo::Read(path_)), (json{{"gameData", {{"Coins", 5}}}}));
  std::filesystem::remove_all(path_ + ".tmp");
  // No Set comes in between, so this Flush has to write the 6 kept from the failed attempt.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(SaveStore(path_).Get("gameData"), (json{{"Coins", 6}}));
}

TEST_F(SaveStoreTest, WritesGoOutInOrderAndTheLastIsOnDiskWhenTheStoreCloses) {
  {
    SaveStore store(path_);
    // Makes 201 changes without a Flush; leaving the scope alone must bring the last one to disk.
    for (int coins = 0; coins <= 200; ++coins) ASSERT_TRUE(store.Set("gameData", {{"Coins", coins}}));
    ASSERT_TRUE(store.Set("other", "last"));
  }
  SaveStore reopened(path_);
  EXPECT_EQ(reopened.Get("gameData"), (json{{"Coins", 200}}));
  EXPECT_EQ(reopened.Get("other"), json("last"));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty());
}

TEST_F(SaveStoreTest, TheFileIsCompactSoItsSizeDoesNotGrowWithNesting) {
  json deep = 1;
  // Wraps the value in one more array each time. The explicit array call matters, as braces around
  // a single json value may copy it instead of wrapping it.
  for (int i = 0; i < 200; ++i) deep = json::array({deep});
  SaveStore store(path_);
  ASSERT_TRUE(store.Set("deep", deep));
  ASSERT_TRUE(store.Flush());
  const std::string bytes = *Engine::FileIo::Read(path_);
  // Compared byte by byte, so any added space or line break fails: 8 + 200 + 1 + 200 + 1 makes 410
  // bytes.
  EXPECT_EQ(bytes, R"({"deep":)" + std::string(200, '[') + "1" + std::string(200, ']') + "}");
  EXPECT_EQ(SaveStore(path_).Get("deep"), deep);
}

}  // namespace
