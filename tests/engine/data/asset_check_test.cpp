#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/asset_check.h"
#include "engine/data/data_test.h"

namespace {

// Every file under assets/ loads without an error line: the game's own files and the test
// fixtures, with every declaration of both libraries linked.
class AssetCheckTest : public Testing::DataTest {};

TEST_F(AssetCheckTest, EveryAssetLoadsCleanly) {
  const std::vector<std::string> checked = Engine::AssetCheck::Run();
  EXPECT_THAT(checked, ::testing::IsSupersetOf({"ProjectSettings", "Tests/Scenes/Second", "Tests/Prefabs/Listeners"}));
  EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

}  // namespace
