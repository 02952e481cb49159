/*
 * Checks the defaults of the saved player record and its conversion to and from JSON, including
 * partial and malformed input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/game_data.h"

namespace {

using Korvo::GameData;

TEST(GameDataTest, ANewRecordHasTheStartingValuesAndNoSkinList) {
  const GameData data;
  EXPECT_EQ(data.Coins, 1000);
  EXPECT_EQ(data.CurrentLevelId, 1);
  EXPECT_EQ(data.SkinId, 1);
  // An absent list differs from an empty one: has_value() is false until a list is assigned or
  // read.
  EXPECT_FALSE(data.UnlockSkins.has_value());
  EXPECT_FALSE(data.CloseTutorial);
  EXPECT_TRUE(data.MusicEnable && data.SoundEnable && data.VibrateEnable);
  EXPECT_FALSE(data.Rated);
}

TEST(GameDataTest, ARecordComesBackUnchangedThroughJson) {
  GameData data;
  data.Coins = 1050;
  data.FirstTouchDateTime = "2024-05-01T10:00:00";
  data.CurrentLevelId = 12;
  data.SkinId = 5;
  data.UnlockSkins = std::vector<int>{1, 5, 3};
  data.CloseTutorial = true;
  data.SoundEnable = false;
  data.Rated = true;
  const GameData back = nlohmann::json(data).get<GameData>();
  // Comparing the two JSON forms covers all the members that are written out, without naming each
  // one here.
  EXPECT_EQ(nlohmann::json(back), nlohmann::json(data));
  EXPECT_EQ(back.UnlockSkins, (std::vector<int>{1, 5, 3}));
}

TEST(GameDataTest, MissingMembersTakeTheirStartingValuesAndWrongKindsThrow) {
  const GameData partial = nlohmann::json::parse(R"({"Coins": 7})").get<GameData>();
  EXPECT_EQ(partial.Coins, 7);
  EXPECT_EQ(partial.CurrentLevelId, 1);
  EXPECT_FALSE(partial.UnlockSkins.has_value());
  // Only a missing member falls back to its default. One that is present with the wrong type
  // throws, as does a top level that is an array instead of an object.
  EXPECT_THROW(nlohmann::json::parse(R"({"Coins": "many"})").get<GameData>(), nlohmann::json::exception);
  EXPECT_THROW(nlohmann::json::parse(R"([1, 2])").get<GameData>(), nlohmann::json::exception);
}

}  // namespace
