#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/asset_check.h"
#include "engine/data/data_test.h"

namespace {

// Every file under assets/ loads without an error line.
class AssetCheckTest : public Testing::DataTest {};

TEST_F(AssetCheckTest, EveryAssetLoadsCleanly) {
  const std::vector<std::string> checked = Engine::AssetCheck::Run();
  EXPECT_THAT(checked, ::testing::Contains("Tests/Scenes/Second"));
  EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

}  // namespace
