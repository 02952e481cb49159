/*
 * Checks how a pop-up picks its picture: a material is drawn from the list of its type on waking
 * and again in the start step. The fixture prepares an inactive object, so switching it on is what
 * starts the drawing, and the tests then read the renderer's material. Drawn pictures are told
 * apart by name, as they are applied as copies.
 */
#include "game/managers/floating_text.h"

#include <map>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/rendering/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using Korvo::FloatingTextType;
using Weapons::FloatingText;

// A pop-up with one picture for attention, three for hits and none for misses, made inactive
// so the test sets it up before it wakes.
class FloatingTextTest : public Testing::EngineTest {
 protected:
  FloatingTextTest() {
    object = Engine::GameObject::Create("Pop-up");
    object->SetActive(false);
    renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(&shown);
    text = object->AddComponent<FloatingText>();
    text->attention = {&look};
    text->hit = {&hit1, &hit2, &hit3};
  }

  Engine::Material shown{"Shown"}, look{"Look"}, hit1{"Hit 1"}, hit2{"Hit 2"}, hit3{"Hit 3"};
  Engine::GameObject* object = nullptr;
  Engine::MeshRenderer* renderer = nullptr;
  FloatingText* text = nullptr;
};

TEST_F(FloatingTextTest, ShowsItsTypesPictureOnWakingAndStarting) {
  object->SetActive(true);
  EXPECT_EQ(renderer->sharedMaterial()->name(), "Look");
  text->type = FloatingTextType::Hit;
  Step();
  EXPECT_EQ(renderer->sharedMaterial()->name().substr(0, 4), "Hit ") << "the start step draws for the type set since";
}

TEST_F(FloatingTextTest, EachActivationDrawsAgainAboutEvenly) {
  text->type = FloatingTextType::Hit;
  // A fixed seed makes the counts repeat; 300 draws over three pictures give about 100 each, and
  // 70 to 130 pass.
  Engine::Random::InitState(3);
  std::map<std::string, int> counts;
  for (int i = 0; i < 300; ++i) {
    object->SetActive(true);
    ++counts[renderer->sharedMaterial()->name()];
    object->SetActive(false);
  }
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [name, count] : counts) EXPECT_NEAR(count, 100, 30) << name;
  EXPECT_NE(renderer->sharedMaterial(), &hit1) << "applied as the object's own copy";
}

TEST_F(FloatingTextTest, ATypeWithoutPicturesKeepsTheShownOne) {
  text->type = FloatingTextType::Miss;
  object->SetActive(true);
  Step();
  // The same pointer, not just the same name: with nothing to draw from, no copy is applied
  // either.
  EXPECT_EQ(renderer->sharedMaterial(), &shown);
}

TEST_F(FloatingTextTest, AValueOutsideTheTypeIsOutOfRange) {
  text->type = static_cast<FloatingTextType>(9);
  EXPECT_THROW(text->GetMaterials(), std::out_of_range);
}

}  // namespace
