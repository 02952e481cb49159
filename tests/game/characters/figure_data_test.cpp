#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/bone_name.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "game/enemies/enemy_properties/boss_property.h"
#include "game/managers/hero_skin.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

// Whether a transform at or under `root` is the bone (an empty name: the root itself).
bool HasBone(const Engine::Transform& root, const std::string& bone) {
  if (bone.empty() || Engine::NamesBone(root.gameObject().name(), bone)) return true;
  for (int i = 0; i < root.childCount(); ++i)
    if (HasBone(*root.GetChild(i), bone)) return true;
  return false;
}

// The characters' looks are data: every limb of a figure and every keyed bone of a clip must
// name a bone the character's rig has, or that part silently stays undrawn or unposed.
class FigureDataTest : public Testing::EngineTest, public ::testing::WithParamInterface<std::string> {
 protected:
  FigureDataTest() { Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets"); }
};

TEST_P(FigureDataTest, FiguresAndClipsNameTheBonesOfTheRig) {
  Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>(GetParam());
  ASSERT_NE(prefab, nullptr);
  const auto* body = prefab->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
  ASSERT_TRUE(body && body->figure() && body->rootBone());
  for (const Engine::FigureLimb& limb : body->figure()->limbs()) {
    EXPECT_TRUE(HasBone(*body->rootBone(), limb.bone)) << limb.bone;
    EXPECT_TRUE(limb.to.empty() || HasBone(*body->rootBone(), limb.to)) << limb.to;
    EXPECT_LT(limb.material, static_cast<int>(body->sharedMaterials().size())) << limb.bone;
  }
  const auto* animator = prefab->GetComponent<Engine::Animator>();
  ASSERT_TRUE(animator && animator->runtimeAnimatorController());
  for (const Engine::AnimationClip& clip : animator->runtimeAnimatorController()->animationClips()) {
    EXPECT_FALSE(clip.tracks().empty()) << clip.name() << " has a pose";
    for (const Engine::BoneTrack& track : clip.tracks())
      EXPECT_TRUE(HasBone(prefab->transform(), track.bone)) << clip.name() << ": " << track.bone;
  }
}

// A boss turns only its model (its property's `mainModel`): its figure must be drawn turning with
// it, or the boss never shows which way it faces.
TEST_P(FigureDataTest, ABossFigureTurnsWithItsModel) {
  Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>(GetParam());
  ASSERT_NE(prefab, nullptr);
  const auto* boss = prefab->GetComponentInChildren<Characters::EnemyProperties::BossProperty>(true);
  if (!boss) GTEST_SKIP() << "not a boss";
  const auto* body = prefab->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
  ASSERT_NE(body, nullptr);
  // A boss that never turns (the gunner rhino stands as placed) has no model and nothing to turn with.
  EXPECT_EQ(body->turnWith(), boss->mainModel.get());
}

// Every character prefab: the hero, the enemy kinds and those still to come (not the parts they
// nest: the figures and the boss's bars).
std::vector<std::string> CharacterPrefabs() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(WEBSWING_SOURCE_DIR "/assets/Prefabs/Characters")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".json" && !name.ends_with("Figure") && !name.ends_with("Hud")) paths.push_back("Prefabs/Characters/" + name);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

INSTANTIATE_TEST_SUITE_P(Characters, FigureDataTest, ::testing::ValuesIn(CharacterPrefabs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return Testing::CaseName(info.param.substr(sizeof("Prefabs/Characters/") - 1));
                         });

}  // namespace

namespace {

// The 20 hero skins look different from one another: no two share the body colour, the head
// and the head's colour.
class HeroSkinLookTest : public Testing::EngineTest {
 protected:
  HeroSkinLookTest() { Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets"); }
};

TEST_F(HeroSkinLookTest, NoTwoSkinsLookAlike) {
  using Colour = std::tuple<float, float, float>;
  const auto colour = [](const Engine::Material* m) {
    return m ? Colour{m->color().r, m->color().g, m->color().b} : Colour{-1.0f, -1.0f, -1.0f};
  };
  std::set<std::tuple<Colour, int, Colour>> looks;
  for (int id = 1; id <= 20; ++id) {
    const auto* skin = Engine::Resources::Load<Managers::HeroSkin>("HeroSkins/HeroSkin" + std::to_string(id));
    ASSERT_NE(skin, nullptr) << id;
    EXPECT_TRUE(looks.insert({colour(skin->bodySkin), static_cast<int>(skin->type), colour(skin->headSkin)}).second) << id;
  }
}

}  // namespace
