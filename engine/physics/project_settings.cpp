/*
 * Declares the settings file's fields to the data system and applies a loaded file on top of the
 * settings it is given. Bad entries are logged and skipped, so the rest of the file still takes
 * effect.
 */
#include "engine/physics/project_settings.h"

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/physics/physics_settings.h"

namespace Engine {
namespace {

const Declaration<ProjectSettings::IgnoredCollision> ignoredDeclaration =
    Declaration<ProjectSettings::IgnoredCollision>("IgnoredCollision")
        .Field("layer1", &ProjectSettings::IgnoredCollision::layer1)
        .Field("layer2", &ProjectSettings::IgnoredCollision::layer2);

const Declaration<ProjectSettings> settingsDeclaration = Declaration<ProjectSettings>("ProjectSettings")
                                                             .Field("layers", &ProjectSettings::layers)
                                                             .Field("ignoredCollisions", &ProjectSettings::ignoredCollisions);

}  // namespace

void ProjectSettings::ApplyTo(PhysicsSettings& settings) const {
  // Names go first because the pairs below are looked up by them. Three entries rename layers 0 to
  // 2, an empty one clearing its name, while layer 4 stays "Water".
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (i >= static_cast<std::size_t>(PhysicsSettings::kLayerCount)) {
      Debug::LogError(std::string(kPath) + ": layers: only 32 layers are named; '" + layers[i] + "' is skipped");
      continue;
    }
    settings.SetLayerName(static_cast<int>(i), layers[i]);
  }
  for (const IgnoredCollision& pair : ignoredCollisions) {
    const int a = settings.FindLayer(pair.layer1);
    const int b = settings.FindLayer(pair.layer2);
    if (a < 0 || b < 0) {
      // When both names are unknown, only the first is reported.
      Debug::LogError(std::string(kPath) + ": ignoredCollisions: no layer is named '" + (a < 0 ? pair.layer1 : pair.layer2) +
                      "'; the pair is skipped");
      continue;
    }
    // Pairs are only ever switched off here; those not listed keep their setting.
    settings.SetLayersCollide(a, b, false);
  }
}

}  // namespace Engine
