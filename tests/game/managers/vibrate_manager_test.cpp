/*
 * Checks that haptic presets reach the device only while the vibration setting is on, and that the
 * manager added last is the one the static accessor returns. The device's list of played presets
 * is read once at the end, so a preset let through at the wrong step would show up there.
 */
#include "game/managers/vibrate_manager.h"

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "support/engine_fixture.h"

namespace {

using Engine::HapticPreset;

class VibrateManagerTest : public Testing::EngineTest {};

TEST_F(VibrateManagerTest, PlaysPresetsOnlyWhileVibrationIsOn) {
  Engine::BoolVariable vibrate("setting_VibrateEnable", true);
  auto* manager = Engine::GameObject::Create("VibrateManager")->AddComponent<Managers::VibrateManager>();
  manager->game_VibrateEnable = &vibrate;
  manager->Vibrate(HapticPreset::LightImpact);
  vibrate.SetValue(false);
  manager->Vibrate(HapticPreset::MediumImpact);
  vibrate.SetValue(true);
  manager->Vibrate(HapticPreset::MediumImpact);
  // Detaching the setting silences the manager too: this LightImpact is missing from the expected
  // list.
  manager->game_VibrateEnable = nullptr;
  manager->Vibrate(HapticPreset::LightImpact);
  EXPECT_EQ(Engine::Device::hapticsPlayed(), (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::MediumImpact}));
}

TEST_F(VibrateManagerTest, TheNewestManagerIsTheInstance) {
  Engine::GameObject::Create("First")->AddComponent<Managers::VibrateManager>();
  auto* second = Engine::GameObject::Create("Second")->AddComponent<Managers::VibrateManager>();
  EXPECT_EQ(Managers::VibrateManager::Instance(), second);
}

}  // namespace
