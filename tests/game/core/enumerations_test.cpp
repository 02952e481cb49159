/*
 * Looks up game enumerations in the engine's type registry and compares the registered names and
 * numbers with literal tables. One test spells out eight enumerations in full, and the other
 * checks two longer ones by size, numbering and a few sampled names. Both reach the data through
 * TypeRegistry::Instance() and FindEnum, keyed by std::type_index, so the registrations have to be
 * in place before a test body runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/data/type_registry.h"
#include "game/core/action_type.h"
#include "game/core/animation_type.h"
#include "game/core/effect_type.h"
#include "game/core/enemy_type.h"
#include "game/core/floating_text_type.h"
#include "game/core/hero_head_type.h"
#include "game/core/place_type.h"
#include "game/core/position_type.h"
#include "game/core/screen_ratio.h"
#include "game/core/sfx.h"

namespace {

using Values = std::vector<std::pair<std::string, long long>>;

// Each enumeration as files name it: every value with its number, in order.
struct EnumCase {
  std::type_index type;
  const char* name;
  Values values;
};

// The whole vectors are compared, so a value that is added, removed, renamed, renumbered or moved
// fails until the table here agrees. Numbers need not be contiguous: HeroHeadType goes from Tv2 at
// 1 to Tv3 at 3, and from Speaker4 at 23 to Cctv at 31.
TEST(EnumerationsTest, FilesNameEveryValueWithItsNumber) {
  const std::vector<EnumCase> cases{
      {typeid(Korvo::PlaceType), "PlaceType", {{"Ground", 0}, {"Wall", 1}, {"Ceil", 2}, {"Air", 3}}},
      {typeid(Korvo::PositionType), "PositionType", {{"Left", 0}, {"Right", 1}, {"Bottom", 2}, {"Above", 3}}},
      {typeid(Korvo::ActionType), "ActionType", {{"Move", 0}, {"Attack", 1}}},
      {typeid(Korvo::EffectType), "EffectType", {{"Blood", 0}, {"TentacleCollision", 1}}},
      {typeid(Korvo::FloatingTextType),
       "FloatingTextType",
       {{"Attention", 0}, {"Hit", 1}, {"Bomb", 2}, {"Miss", 3}, {"Repel", 4}}},
      {typeid(Korvo::EnemyType),
       "EnemyType",
       {{"Baton", 0}, {"Bomb", 1}, {"Shield", 2}, {"Hulk", 3}, {"Fire", 4}, {"Fly", 5}}},
      {typeid(Korvo::ScreenAspectRatio),
       "ScreenAspectRatio",
       {{"None", 0},
        {"AR16By9", 1},
        {"AR18By9", 2},
        {"AR19Point5By9", 3},
        {"AR19Point3By9", 4},
        {"AR21By9", 5},
        {"AR16By10", 6},
        {"AR4By3", 7},
        {"AR3By2", 8}}},
      {typeid(Korvo::HeroHeadType),
       "HeroHeadType",
       {{"Tv1", 0},
        {"Tv2", 1},
        {"Tv3", 3},
        {"Tv4", 4},
        {"Speaker1", 20},
        {"Speaker2", 21},
        {"Speaker3", 22},
        {"Speaker4", 23},
        {"Cctv", 31},
        {"Camera", 32},
        {"Robot", 33},
        {"Spider", 100}}},
  };
  for (const EnumCase& c : cases) {
    const Engine::EnumInfo* info = Engine::TypeRegistry::Instance().FindEnum(c.type);
    // The next lines dereference the pointer, so an unregistered type has to end the test here;
    // the cases after it are then not checked.
    ASSERT_NE(info, nullptr) << c.name;
    EXPECT_EQ(info->name, c.name);
    EXPECT_EQ(info->values, c.values) << c.name;
  }
}

TEST(EnumerationsTest, TheLongListsKeepTheirNumbers) {
  const Engine::EnumInfo* sfx = Engine::TypeRegistry::Instance().FindEnum(typeid(Korvo::Sfx));
  ASSERT_NE(sfx, nullptr);
  ASSERT_EQ(sfx->values.size(), 25u);
  // Each number must equal its position, which gives 0 to 24 without gaps. A value inserted in the
  // middle would move FirstBlood off index 6 or HeroLanding off 24.
  for (std::size_t i = 0; i < sfx->values.size(); ++i) EXPECT_EQ(sfx->values[i].second, static_cast<long long>(i));
  EXPECT_EQ(sfx->values[6].first, "FirstBlood");
  EXPECT_EQ(sfx->values[24].first, "HeroLanding");
  // This reads the number from the C++ enumerator itself, so the enum is pinned as well as its
  // registration.
  EXPECT_EQ(static_cast<int>(Korvo::Sfx::HulkRoar), 19);
  const Engine::EnumInfo* animation = Engine::TypeRegistry::Instance().FindEnum(typeid(Korvo::AnimationType));
  ASSERT_NE(animation, nullptr);
  ASSERT_EQ(animation->values.size(), 13u);
  EXPECT_EQ(animation->values[5], (std::pair<std::string, long long>{"StandUp", 5}));
  EXPECT_EQ(animation->values[12], (std::pair<std::string, long long>{"Aim", 12}));
}

}  // namespace
