/*
 * Builds scenes and copies out their live roots, so callers can iterate while the scene changes.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defined here because unique_ptr needs GameObject complete to delete the roots.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& root : roots_)
    if (root->alive()) out.push_back(root.get());
  return out;
}

}  // namespace Engine
