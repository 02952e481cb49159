/*
 * Covers named variables, references that work on a constant or on a variable, and collections,
 * all built in code without loading data.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/events/collection.h"
#include "engine/events/reference.h"
#include "engine/events/variable.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

class VariableTest : public Testing::EngineTest {};

TEST_F(VariableTest, VariablesHoldTheirValueAndName) {
  Engine::IntVariable coins("game_Coins", 5);
  Engine::StringVariable text("var_Text");
  coins.SetValue(coins.value() + 10);
  EXPECT_EQ(coins.value(), 15);
  EXPECT_EQ(coins.name(), "game_Coins");
  EXPECT_EQ(text.value(), "");
}

TEST_F(VariableTest, AReferenceReadsAndWritesItsConstantOrItsVariable) {
  Engine::IntVariable level("game_CurrentLevelId", 3);
  Engine::IntReference toVariable(&level);
  Engine::IntReference constant(9);
  toVariable.SetValue(toVariable.value() + 1);
  constant.SetValue(constant.value() + 1);
  // The write went through the reference into the variable itself, 3 to 4, while the constant
  // changed inside its own reference, 9 to 10.
  EXPECT_EQ(level.value(), 4);
  EXPECT_EQ(constant.value(), 10);
}

TEST_F(VariableTest, AnEmptyReferenceReadsTheDefaultWithAnErrorLine) {
  Engine::BoolReference empty;
  EXPECT_FALSE(empty.value());
  // With no variable to write to, the value is dropped and an error line is logged.
  empty.SetValue(true);
  EXPECT_TRUE(log().Contains("A reference without a variable was read"));
  EXPECT_TRUE(log().Contains("A reference without a variable was written"));
}

TEST_F(VariableTest, CollectionsKeepOrderAndDuplicates) {
  Engine::IntCollection skins("game_UnlockSkinIds");
  skins.Add(1);
  skins.Add(3);
  skins.Add(1);
  // Takes out just the first match: 1, 3, 1 becomes 3, 1, so the collection still contains 1
  // afterwards.
  EXPECT_TRUE(skins.Remove(1));
  EXPECT_FALSE(skins.Remove(8));
  EXPECT_EQ(skins.Count(), 2);
  EXPECT_TRUE(skins.Contains(1));
  EXPECT_THAT(std::vector<int>(skins.begin(), skins.end()), ElementsAre(3, 1));
  skins.Clear();
  EXPECT_EQ(skins.Count(), 0);
}

}  // namespace
