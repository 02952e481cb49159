/*
 * Checks that the game's data matches what the code asks of it by name or by number. Animation
 * states, limbs, skins and level templates are looked up in the same loaded data the game uses,
 * and no time is run, so a failure points to the data or to a name in code rather than to timing.
 * The lists of expected names are written out here and must be kept in step with the moves that
 * use them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/physics/joint.h"
#include "engine/physics/layer_mask.h"
#include "game/core/constants.h"
#include "game/managers/character_manager.h"
#include "game/managers/level.h"
#include "game/characters/play_scene.h"

namespace {

class HeroDataTest : public Testing::PlaySceneTest {};

// Builds the list from names written out in full and a pattern repeated for each surface. "Wall",
// for instance, adds "Wall Idle", "Wall Shoot", "Wall Landing", "Air Shoot To Wall", "Fly From Air
// To Wall" and "Before Wall Landing From Air". The actions carry their own leading space, as names
// have to match exactly.
std::vector<std::string> HeroStates() {
  std::vector<std::string> states = {
      "Ground Jump To Ground", "Ground Shoot To Wall", "Ground Shoot To Ceil", "Wall Shoot To Wall",
      "Wall Shoot To Ground", "Wall Shoot To Ceil", "Fall Straight From Wall To Ground", "Fall Tilt From Ceil To Ground",
      "Fall Straight From Ceil To Ground", "Fall From Ceil To Wall", "Fly From Ground To Wall", "Fly From Wall To Wall",
      "Fly From Wall To Ground", "Fly From Wall To Ceil", "Fly Straight From Wall To Ground",
      "Fly Tilt From Ceil To Ground", "Fly Straight From Ceil To Ground", "Fly From Ceil To Wall",
      "Fly From Ground To Ceil 1", "Fly From Ground To Ceil 2", "Before Wall Landing From Ground",
      "Before Wall Landing From Wall", "Before Wall Landing From Ceil", "Before Ground Landing From Wall",
      "Before Ground Landing From Ceil", "Wall Run Up To Wall", "Ceil Run To Ceil", "Attack From Ground To Wall",
      "Attack From Wall To Wall", "Attack Tilt From Wall To Ground", "Attack Straight From Wall To Ground",
      "Attack Tilt From Ceil To Ground", "Attack Straight From Ceil To Ground", "Attack From Air To Wall",
      "Attack From Air To Ground", "Repel By Shield"};
  for (const std::string place : {"Ground", "Wall", "Ceil"}) {
    for (const char* action : {" Idle", " Shoot", " Landing"}) states.push_back(place + action);
    states.push_back("Air Shoot To " + place);
    states.push_back("Fly From Air To " + place);
    states.push_back("Before " + place + " Landing From Air");
  }
  return states;
}

TEST_F(HeroDataTest, TheHerosControllerHasEveryStateItsMovesName) {
  const Characters::Hero* hero = SpawnHero();
  const Engine::AnimatorController* controller = hero->Animator->runtimeAnimatorController();
  ASSERT_NE(controller, nullptr);
  for (const std::string& state : HeroStates()) {
    const Engine::AnimationClip* clip = controller->FindClip(state);
    // Fatal, because the next line reads the clip's length. That length must be above zero, or a
    // wait for the clip would be over as soon as it began.
    ASSERT_NE(clip, nullptr) << state;
    EXPECT_GT(clip->length(), 0.0f) << state;
  }
}

TEST_F(HeroDataTest, ThePlainEnemysControllerHasTheCommonStates) {
  const Characters::Enemy* enemy = SpawnEnemy();
  // Looks the clips up through the enemy's own GetAnimationClip and carries on after a missing
  // one, so a single run reports all the gaps.
  for (const char* state : {"Idle", "Shoot", "Jump", "Fly", "Landing", "StandUp", "Dance", "Walk", "Turn", "Attack",
                            "LookAround", "Run", "Aim", "Idle 1", "Idle 4", "Laugh 1", "Laugh 3", "Hit Front",
                            "Hit Behind", "Slap", "Prepare Attack", "Hold"})
    EXPECT_NE(enemy->GetAnimationClip(state), nullptr) << state;
}

TEST_F(HeroDataTest, TheRigCarriesALooseLimbOnEveryNamedBone) {
  const Characters::Hero* hero = SpawnHero();
  EXPECT_EQ(hero->gameObject().tag(), "Player");
  EXPECT_EQ(hero->Collider->gameObject().tag(), "Player");
  // Gathered from the limbs first, so that the second loop can check the names used for
  // dismemberment against what the rig really carries.
  std::vector<std::string> bones;
  for (const auto& part : hero->BodyParts) {
    bones.push_back(part->gameObject().name());
    EXPECT_NE(part->GetComponent<Engine::Collider>(), nullptr);
    EXPECT_NE(part->GetComponent<Engine::Rigidbody>(), nullptr);
  }
  for (const std::string& name : hero->BodyPartNames()) {
    EXPECT_NE(std::find(bones.begin(), bones.end(), name), bones.end()) << name;
    const Engine::Transform* bone = nullptr;
    for (const auto& part : hero->BodyParts)
      if (part->gameObject().name() == name) bone = &part->transform();
    ASSERT_NE(bone, nullptr);
    // Dismemberment cuts a limb by removing its joint, so a named bone without one could be drawn
    // for a blast and still stay attached.
    EXPECT_NE(bone->gameObject().GetComponent<Engine::Joint>(), nullptr) << name;
  }
  // The order of BodyParts matters here: the first limb has to be the one whose body
  // GetRootRagdollRigidbody returns.
  EXPECT_EQ(hero->GetRootRagdollRigidbody(), hero->BodyParts[0]->GetComponent<Engine::Rigidbody>());
  EXPECT_EQ(hero->head->gameObject().name(), "tollquane_3D_rig:Head_M");
  EXPECT_EQ(hero->chest->gameObject().name(), "tollquane_3D_rig:Chest_M");
  EXPECT_TRUE(hero->leftHand && hero->rightHand && hero->spiderWebLeft && hero->spiderWebRight && hero->fireEffect);
  // Left gives the left hand, and Above gives the right one.
  EXPECT_EQ(hero->GetHand(Korvo::PositionType::Left), hero->leftHand.get());
  EXPECT_EQ(hero->GetHand(Korvo::PositionType::Above), hero->rightHand.get());
}

TEST_F(HeroDataTest, EverySkinTheGameOffersIsRegistered) {
  const Managers::CharacterManager* characters = Managers::CharacterManager::Instance();
  ASSERT_NE(characters, nullptr);
  std::vector<int> ids(Korvo::Constants::ShowSkinAlertSkinIds.begin(), Korvo::Constants::ShowSkinAlertSkinIds.end());
  // Skin 1 is added by hand to the ids taken from the constant, so it is checked whether or not
  // that list holds it.
  ids.push_back(1);
  for (const int id : ids) {
    const Managers::HeroSkin* skin = characters->GetHeroSkinById(id);
    ASSERT_NE(skin, nullptr) << id;
    EXPECT_NE(skin->bodySkin, nullptr) << id;
  }
  // Position and id must go together without gaps: index 0 holds id 1, index 1 holds id 2 and so
  // on. A skin inserted out of order or an id used twice fails here.
  for (std::size_t i = 0; i < characters->heroSkins.size(); ++i)
    EXPECT_EQ(characters->heroSkins[i]->id, static_cast<int>(i) + 1) << "shop order by id";
}

TEST_F(HeroDataTest, EachTemplateHasSurfacesAHeroAndEnemies) {
  const int wall = Engine::LayerMask::NameToLayer("Wall");
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    // The template is examined as loaded and not spawned, so the searches pass true to take in
    // inactive objects as well.
    const auto* level = Engine::Resources::Load<Managers::Level>("Levels/Level" + std::to_string(n));
    ASSERT_NE(level, nullptr);
    const auto dynamics = level->gameObject().GetComponentsInChildren<Managers::DynamicObjects>(true);
    // Fatal, because the checks below read the first entry. The hero and the enemies are then
    // looked for under that object and not in the whole level, so one placed elsewhere in the
    // template does not count.
    ASSERT_EQ(dynamics.size(), 1u);
    EXPECT_EQ(dynamics[0]->gameObject().GetComponentsInChildren<Characters::Hero>(true).size(), 1u);
    EXPECT_FALSE(dynamics[0]->gameObject().GetComponentsInChildren<Characters::Enemy>(true).empty());
    int surfaces = 0;
    // Counts colliders by the layer of their own object. Floor and ceiling are expected on the
    // "Wall" layer as well, and further surfaces are allowed.
    for (const auto* collider : level->gameObject().GetComponentsInChildren<Engine::Collider>(true))
      if (collider->gameObject().layer() == wall) ++surfaces;
    EXPECT_GE(surfaces, 4) << "floor, ceiling and two walls";
  }
}

}  // namespace
