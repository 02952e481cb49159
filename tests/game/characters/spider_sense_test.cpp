#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "game/characters/spider_sense.h"
#include "hero_sequence_fixture.h"

namespace {

using Engine::Vector3;

class SpiderSenseTest : public Testing::HeroSequenceTest {
 protected:
  SpiderSenseTest() {
    PlaceHero(Vector3(0, 0, 0));
    hero().Animator->SetEnabled(false);  // a still rig: the test turns the head itself
    sense = hero().spiderSense.get();
    sense->SetActive(true);
  }
  // A mark's swing about its local z axis from its rest angle, in degrees.
  float Swing(int index) {
    const float z = sense->items[static_cast<std::size_t>(index)]->transform().localEulerAngles().z;
    float delta = std::fmod(z - rest[static_cast<std::size_t>(index)] + 540.0f, 360.0f) - 180.0f;
    return delta;
  }
  void NoteRest() {
    for (const auto& item : sense->items) rest.push_back(item->transform().localEulerAngles().z);
  }

  Weapons::SpiderSense* sense = nullptr;
  std::vector<float> rest;
};

TEST_F(SpiderSenseTest, TheMarksStayUprightByTheHeadsRightAxis) {
  std::set<bool> outcomes;
  for (const float roll : {0.0f, 90.0f, -90.0f, 180.0f}) {
    hero().head->SetRotation(Engine::Quaternion::Euler(0, 0, roll));
    Step();
    const bool turned = hero().head->right().y > 0.0f;
    outcomes.insert(turned);
    const Vector3 up = sense->transform().up();
    EXPECT_NEAR(up.y, turned ? -1.0f : 1.0f, 1e-4f) << roll;
  }
  EXPECT_EQ(outcomes.size(), 2u) << "both sides were tried";
}

// In slow motion a swing of 0.02 s of game time lasts twelve frames: each cycle turns every mark
// 10 degrees one way, then 10 degrees the other, and the next cycle follows at once.
TEST_F(SpiderSenseTest, EachCycleSwingsEveryMarkTenDegreesEachWay) {
  NoteRest();
  Engine::Time::SetTimeScale(0.1f);
  const float start = Engine::Time::time();
  float firstHigh = -1, firstLow = -1, highest = 0, lowest = 0;
  while (Engine::Time::time() - start < 0.07f) {
    Step(1.0f / 60.0f);
    const float t = Engine::Time::time() - start;
    for (int index = 0; index < 3; ++index) {
      const float swing = Swing(index);
      highest = std::max(highest, swing);
      lowest = std::min(lowest, swing);
      if (index == 1 && firstHigh < 0 && swing > 9.5f) firstHigh = t;
      if (index == 1 && firstLow < 0 && swing < -9.5f) firstLow = t;
    }
  }
  EXPECT_NEAR(highest, 10.0f, 0.05f);
  EXPECT_NEAR(lowest, -10.0f, 0.05f);
  EXPECT_NEAR(firstHigh, 0.02f, 0.006f);
  EXPECT_NEAR(firstLow, 0.04f, 0.006f);
}

TEST_F(SpiderSenseTest, ADestroyedFirstMarkStopsEveryLaterCycle) {
  NoteRest();
  Engine::Time::SetTimeScale(0.1f);
  Step();
  Engine::Destroy(sense->items.front().get());
  runtime().RunFor(0.6f);  // 0.06 s of game time: the swings already started finish
  const float held1 = Swing(1);
  const float held2 = Swing(2);
  runtime().RunFor(0.3f);
  EXPECT_FLOAT_EQ(Swing(1), held1);
  EXPECT_FLOAT_EQ(Swing(2), held2);
}

}  // namespace
