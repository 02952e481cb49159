/*
 * Lays out a small asset folder on disk and checks how the reader finds references in documents
 * and reads files ahead. Start queues a path, Wait blocks until it is done and keeps the result,
 * and Take also blocks but hands the result over and forgets it. Reading a file queues the files
 * it names, apart from those already settled or taken, so the order of these calls decides what is
 * read.
 */
#include "engine/data/asset_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::AssetReader;
using ::testing::UnorderedElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// A folder of the test's own with an asset beside it, outside it.
class AssetReaderTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running at the same time apart, and clearing
  // the folder first removes what an aborted run with the same id left behind.
  AssetReaderTest()
      : outer(std::filesystem::temp_directory_path() / ("webswing-reader-" + std::to_string(::getpid()))),
        folder(outer / "assets") {
    std::filesystem::remove_all(outer);
    // Creates the parent folders the files below need, and a folder whose own name ends in .json:
    // the extension alone must not make it an asset.
    std::filesystem::create_directories(folder / "Skins" / "Folder.json");
    Write(folder / "Skins" / "Blue.json", R"({"type": "TestSkin"})");
    Write(folder / "Red.json", R"({"type": "TestSkin"})");
    // Cut off in the middle, so the file exists but does not parse.
    Write(folder / "Broken.json", R"({"type": )");
    Write(folder / "Notes.txt", "Red");
    // The reference "Skins/" plus the extension leads to exactly this file, which must not count.
    Write(folder / "Skins" / ".json", R"({"type": "TestSkin"})");
    Write(outer / "Outside.json", R"({"type": "TestSkin"})");
  }
  // Links made by a test are removed as links; remove_all does not follow them.
  ~AssetReaderTest() override { std::filesystem::remove_all(outer); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // reader looks for it.
  static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

  // Must stay above `folder`, which is initialised from it.
  std::filesystem::path outer;
  std::filesystem::path folder;
};

TEST_F(AssetReaderTest, ReferencesAreTheStringsThatNameAssetFilesOfTheFolderEachOnce) {
  AssetReader reader(folder);
  // "Skins/../Red" would lead to an existing file inside the folder, yet that spelling is not
  // reported. The nested entry shows that strings are found at any depth shown here, not just at
  // the top.
  const nlohmann::json document = {
      {"type", "Prefab"},
      {"self", "Holder"},
      {"list", {"Skins/Blue", "Red", "Skins/Blue", "Skins/Folder", "Notes", "../Outside", "Skins/../Red", "", "Skins/"}},
      {"nested", {{"deep", {{"skin", "Red"}, {"text", "Not a path"}}}}}};
  EXPECT_THAT(reader.References("Holder", document), UnorderedElementsAre("Skins/Blue", "Red"))
      << "each once, never the file itself, a folder, another extension, a file with no name before "
         "its extension or a file outside the folder";
}

TEST_F(AssetReaderTest, ALinkToAFileNamesAnAssetFileALinkToAFolderIsNotFollowed) {
  std::filesystem::create_directories(outer / "Elsewhere");
  Write(outer / "Elsewhere" / "Green.json", R"({"type": "TestSkin"})");
  std::filesystem::create_symlink(folder / "Red.json", folder / "Skins" / "Crimson.json");
  std::filesystem::create_directory_symlink(outer / "Elsewhere", folder / "Linked");
  AssetReader reader(folder);
  // "Elsewhere/Green" exists beside the asset folder, but not under it.
  const nlohmann::json document = {{"list", {"Skins/Crimson", "Linked/Green", "Elsewhere/Green"}}};
  EXPECT_THAT(reader.References("Holder", document), UnorderedElementsAre("Skins/Crimson"));
}

TEST_F(AssetReaderTest, FilesReadAheadComeBackParsedWithTheirReferences) {
  Write(folder / "Holder.json", R"({"type": "Prefab", "skin": "Red", "other": "Skins/Blue"})");
  AssetReader reader(folder);
  // More files than workers, and one asked twice.
  for (const char* path : {"Holder", "Red", "Skins/Blue", "Broken", "Missing", "Red"}) reader.Start(path);
  // Called right after Start, so it has to wait for the worker to finish.
  const AssetReader::Parsed holder = reader.Take("Holder");
  ASSERT_TRUE(holder.found && holder.document);
  EXPECT_EQ((*holder.document)["skin"], "Red");
  EXPECT_THAT(holder.references, UnorderedElementsAre("Skins/Blue", "Red"));
  EXPECT_FALSE(reader.Started("Holder")) << "a file taken is forgotten";
  EXPECT_TRUE(reader.Wait("Skins/Blue").document.has_value());
  // There are three outcomes: a document, a file found with an error text but no document, and a
  // file not found.
  const AssetReader::Parsed& broken = reader.Wait("Broken");
  EXPECT_TRUE(broken.found);
  EXPECT_FALSE(broken.document.has_value());
  EXPECT_THAT(broken.error, Not(IsEmpty()));
  EXPECT_FALSE(reader.Take("Missing").found);
  EXPECT_TRUE(reader.Wait("Red").found);
  EXPECT_NE(reader.Peek("Red"), nullptr) << "a file waited for is done";
}

TEST_F(AssetReaderTest, AFileReadQueuesTheFilesItNamesExceptThoseTheCallerHas) {
  Write(folder / "Holder.json", R"({"type": "Prefab", "skin": "Red", "other": "Skins/Blue"})");
  AssetReader reader(folder);
  // Has to come before Start: once Holder is read, Red would already be in the queue.
  reader.Settle("Red");
  reader.Start("Holder");
  // Returns only after Holder is read, by which time the files it names have been queued.
  reader.Take("Holder");
  EXPECT_TRUE(reader.Started("Skins/Blue")) << "named by a file read, so read next without being asked";
  EXPECT_TRUE(reader.Wait("Skins/Blue").document.has_value());
  EXPECT_FALSE(reader.Started("Red")) << "the caller has it already";
  reader.Take("Skins/Blue");
  // Asking for a taken file by name reads it again; only the automatic queueing of its references
  // leaves taken files out.
  reader.Start("Holder");
  reader.Wait("Holder");
  EXPECT_FALSE(reader.Started("Skins/Blue")) << "a file taken is not read again for another that names it";
}

TEST_F(AssetReaderTest, AReaderDestroyedWithFilesStillQueuedStopsAtOnce) {
  auto reader = std::make_unique<AssetReader>(folder);
  // Far more files than can be expected to finish before the reader goes. The names don't exist,
  // so no read has content to parse.
  for (int i = 0; i < 200; ++i) reader->Start("Copy" + std::to_string(i));
  reader.reset();
  // Getting here is the result: a destructor waiting for a worker that never stops would hang
  // above.
  SUCCEED();
}

}  // namespace
