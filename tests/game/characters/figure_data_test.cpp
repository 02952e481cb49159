#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/bone_name.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "engine/rendering/skinned_mesh_renderer.h"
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
class FigureDataTest : public Testing::EngineTest, public ::testing::WithParamInterface<const char*> {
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

INSTANTIATE_TEST_SUITE_P(Characters, FigureDataTest,
                         ::testing::Values("Prefabs/Characters/Hero", "Prefabs/Characters/Enemy"));

}  // namespace
