/*
 * Checks the effect pools and the floating texts of the VFX manager. Pooled effects are children
 * of the manager's own object, so tests reach them by child index and can tell reuse from growth
 * by the child count. An effect is free for reuse once it has stopped playing, not when it is
 * hidden. Floating texts are not pooled here: each is a copy of the template, placed under the
 * current level's dynamic objects, and without such a parent none is made.
 */
#include "game/managers/vfx_manager.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/transform.h"
#include "engine/rendering/mesh_renderer.h"
#include "game/managers/level_manager.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Vector3;
using Korvo::EffectType;
using Korvo::FloatingTextType;
using Managers::VfxManager;

// The pool logs this line each time it has to make another blood effect, so its count equals the
// number of growths.
constexpr const char* kBloodGrowth = "VfxManager: Init effect: Blood";

// A manager over effect templates that play for half a second, and a pop-up template of type
// Attention whose bomb pictures are set.
class VfxManagerTest : public Testing::EngineTest {
 protected:
  VfxManagerTest() {
    data.bloodExplosion = MakeEffect("Blood");
    data.tentacleCollisionEffect = MakeEffect("TentacleCollision");
    Engine::GameObject* popUp = Engine::GameObject::Create("FloatingText");
    // An inactive template is not found by the search for floating texts, so a test can expect an
    // empty result although the template exists.
    popUp->SetActive(false);
    popUp->AddComponent<Engine::MeshRenderer>();
    auto* text = popUp->AddComponent<Weapons::FloatingText>();
    text->bomb = {&boom};
    data.floatingText = text;
    Engine::GameObject* object = Engine::GameObject::Create("VfxManager");
    // The manager's object is switched on only after vfxData is set, because the pools are filled
    // from those templates.
    object->SetActive(false);
    manager = object->AddComponent<VfxManager>();
    manager->vfxData = &data;
    object->SetActive(true);
  }

  static Engine::ParticleSystem* MakeEffect(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    // The offset is not zero, so a test can see that pooled copies keep the template's local
    // placement.
    object->transform().SetLocalPosition(Vector3(0, 1, 0));
    auto* effect = object->AddComponent<Engine::ParticleSystem>();
    // Half a second of emission plus a particle lifetime of 0.1 s ends well inside the 1 s that
    // the tests run to let effects finish.
    effect->main().loop = false;
    effect->main().duration = 0.5f;
    effect->main().startLifetime = 0.1f;
    // Keeps effects still until the manager plays them, so isPlaying reflects calls to AddEffect
    // alone.
    effect->main().playOnAwake = false;
    return effect;
  }

  // The pooled effects in the order they were made: 5 blood, 15 tentacle hits, then growth.
  Engine::ParticleSystem* Pooled(int index) const {
    return manager->transform().GetChild(index)->GetComponent<Engine::ParticleSystem>();
  }
  int PoolSize() const { return manager->transform().childCount(); }

  Engine::Material boom{"Boom"};
  Managers::VfxData data;
  VfxManager* manager = nullptr;
};

TEST_F(VfxManagerTest, PoolsStartWithFiveBloodAndFifteenTentacleHitsHidden) {
  ASSERT_EQ(PoolSize(), 20);
  for (int i = 0; i < PoolSize(); ++i) {
    EXPECT_FALSE(Pooled(i)->gameObject().activeSelf());
    EXPECT_EQ(Pooled(i)->gameObject().name(), i < 5 ? "Blood" : "TentacleCollision");
    EXPECT_EQ(Pooled(i)->transform().localPosition(), Vector3(0, 1, 0)) << "the template's local placement";
  }
}

TEST_F(VfxManagerTest, ASixthBloodAtOnceGrowsThePoolByOneWithAWarning) {
  // No frame passes between the six calls, so the first five effects are still playing when the
  // sixth is asked for.
  for (int i = 0; i < 6; ++i) manager->AddEffect(Vector3(static_cast<float>(i), 0, 0), EffectType::Blood);
  EXPECT_EQ(log().Count(kBloodGrowth), 1);
  ASSERT_EQ(PoolSize(), 21);
  // The new effect comes after the 20 pooled ones, so it is child 20. It belongs to the sixth
  // call, where i is 5, hence the position below.
  EXPECT_TRUE(Pooled(20)->isPlaying());
  EXPECT_EQ(Pooled(20)->transform().position(), Vector3(5, 0, 0));
  runtime().RunFor(1.0f);
  for (int i = 0; i < 6; ++i) manager->AddEffect(Vector3(), EffectType::Blood);
  // The count is still 1 in total: after the growth there are six blood effects, enough for six
  // calls at once.
  EXPECT_EQ(log().Count(kBloodGrowth), 1) << "finished effects are reused";
  EXPECT_EQ(PoolSize(), 21);
  // Sixteen calls against fifteen pooled hits force exactly one growth, and the blood pool cannot
  // lend a spare.
  for (int i = 0; i < 16; ++i) manager->AddEffect(Vector3(), EffectType::TentacleCollision);
  EXPECT_EQ(log().Count("VfxManager: Init effect: TentacleCollision"), 1);
}

TEST_F(VfxManagerTest, TheFirstIdleEffectInPoolOrderIsTaken) {
  manager->AddEffect(Vector3(1, 0, 0), EffectType::Blood);
  manager->AddEffect(Vector3(2, 0, 0), EffectType::Blood);
  EXPECT_TRUE(Pooled(0)->isPlaying());
  EXPECT_TRUE(Pooled(1)->isPlaying());
  runtime().RunFor(1.0f);
  EXPECT_TRUE(Pooled(0)->gameObject().activeSelf()) << "a finished effect stays active";
  EXPECT_FALSE(Pooled(0)->isPlaying());
  // Both used effects are idle again, so the search starts over at child 0 and leaves child 1
  // stopped.
  manager->AddEffect(Vector3(3, 0, 0), EffectType::Blood);
  EXPECT_TRUE(Pooled(0)->isPlaying());
  EXPECT_EQ(Pooled(0)->transform().position(), Vector3(3, 0, 0));
  EXPECT_FALSE(Pooled(1)->isPlaying());
}

TEST_F(VfxManagerTest, ClearHidesPlayingAndFinishedEffectsAlike) {
  manager->AddEffect(Vector3(), EffectType::Blood);
  runtime().RunFor(1.0f);
  manager->AddEffect(Vector3(), EffectType::Blood);
  manager->AddEffect(Vector3(), EffectType::TentacleCollision);
  manager->Clear();
  for (int i = 0; i < PoolSize(); ++i) {
    EXPECT_FALSE(Pooled(i)->gameObject().activeSelf());
    // Hiding alone is not enough: live particles must be gone too, or old ones could reappear when
    // the effect is reused.
    EXPECT_EQ(Pooled(i)->particleCount(), 0);
  }
  // After a clear the first slot is free at once, so the pool neither grows nor warns.
  manager->AddEffect(Vector3(), EffectType::Blood);
  EXPECT_TRUE(Pooled(0)->gameObject().activeSelf());
  EXPECT_EQ(PoolSize(), 20);
  EXPECT_FALSE(log().ContainsSubstring("Init effect", Engine::LogType::Warning));
}

TEST_F(VfxManagerTest, ATypeOutsideTheEnumerationIsOutOfRangeNamingType) {
  try {
    // The cast forces in a value that no enumerator has. The error must name both the parameter
    // and the value 2.
    manager->AddEffect(Vector3(), static_cast<EffectType>(2));
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("'type'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find('2'), std::string::npos) << e.what();
  }
}

// Covers three ways to have no parent: no level manager at all, a level manager without dynamic
// objects, and a reference to dynamic objects that were destroyed. Each call must return quietly,
// and no text may exist at the end.
TEST_F(VfxManagerTest, FloatingTextsNeedAPlayedLevelCopy) {
  manager->AddFloatingText(Vector3(1, 2, 0), FloatingTextType::Bomb);
  Engine::GameObject* levelObject = Engine::GameObject::Create("LevelManager");
  auto* level = levelObject->AddComponent<Managers::LevelManager>();
  manager->AddFloatingText(Vector3(1, 2, 0), FloatingTextType::Bomb);
  Engine::GameObject* copy = Engine::GameObject::Create("DynamicObjects");
  level->currentDynamicObjects = copy->AddComponent<Managers::DynamicObjects>();
  Engine::DestroyImmediate(copy);
  manager->AddFloatingText(Vector3(1, 2, 0), FloatingTextType::Bomb);
  EXPECT_TRUE(Engine::FindObjectsOfType<Weapons::FloatingText>().empty());
}

TEST_F(VfxManagerTest, AFloatingTextGoesUnderTheLiveCopyWithTheCallersType) {
  auto* level = Engine::GameObject::Create("LevelManager")->AddComponent<Managers::LevelManager>();
  Engine::GameObject* copy = Engine::GameObject::Create("DynamicObjects");
  // The parent is moved and turned so that world and local placement differ. A text placed locally
  // at (1, 2, 0) would end up elsewhere in the world and fail the checks below.
  copy->transform().SetPosition(Vector3(10, 0, 0));
  copy->transform().SetEulerAngles(Vector3(0, 90, 0));
  level->currentDynamicObjects = copy->AddComponent<Managers::DynamicObjects>();
  // The template is switched on so that its copy is active too and is updated by the step below.
  data.floatingText->gameObject().SetActive(true);
  manager->AddFloatingText(Vector3(1, 2, 0), FloatingTextType::Bomb);
  Step();
  auto* text = copy->GetComponentInChildren<Weapons::FloatingText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->transform().parent(), &copy->transform());
  EXPECT_EQ(text->transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(text->transform().rotation(), Engine::Quaternion::identity());
  EXPECT_EQ(text->type, FloatingTextType::Bomb);
  // The bomb list holds a single picture, so the material is known whichever entry is chosen. It
  // also shows that the caller's type was in place before the text picked its picture.
  EXPECT_EQ(text->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->name(), "Boom");
  // The type must be set on the copy. Writing it to the shared template would leak into later
  // texts.
  EXPECT_EQ(data.floatingText->type, FloatingTextType::Attention) << "the template keeps its own type";
}

TEST_F(VfxManagerTest, TheNewestManagerIsTheInstance) {
  EXPECT_EQ(VfxManager::Instance(), manager);
  auto* second = Engine::GameObject::Create("Second")->AddComponent<VfxManager>();
  // The fixture's manager is still alive, so the second one has replaced it rather than filled an
  // empty place.
  EXPECT_EQ(VfxManager::Instance(), second);
}

}  // namespace
