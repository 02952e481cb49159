#include <gtest/gtest.h>

#include <vector>

#include "game/core/constants.h"

namespace {

// Both skin-offer lists are fixed when the program is built: another initialiser that reads them
// before ours have run still finds every value, in order.
constexpr bool SkinOfferListsAreFixedAtBuildTime() {
  return Korvo::Constants::ShowSkinAlertLevels.front() == 6 && Korvo::Constants::ShowSkinAlertLevels.back() == 36 &&
         Korvo::Constants::ShowSkinAlertSkinIds.front() == 2 && Korvo::Constants::ShowSkinAlertSkinIds.back() == 19;
}
static_assert(SkinOfferListsAreFixedAtBuildTime());

TEST(ConstantsTest, SkinOfferListsHoldTheirValuesInOrder) {
  const auto& levels = Korvo::Constants::ShowSkinAlertLevels;
  const auto& skins = Korvo::Constants::ShowSkinAlertSkinIds;
  EXPECT_EQ(std::vector<int>(levels.begin(), levels.end()), (std::vector<int>{6, 16, 26, 36}));
  EXPECT_EQ(std::vector<int>(skins.begin(), skins.end()), (std::vector<int>{2, 5, 12, 13, 14, 18, 19}));
}

}  // namespace
