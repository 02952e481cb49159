#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene_load_operation.h"

namespace Engine {

class Scene;

// Loading scenes from scene files. The scene "Main" is the file "Scenes/Main"; a name with a
// "/" is the file's own path, and the scene takes the file's name.
class SceneManager {
 public:
  // Reads the scene file now; null with an error line when there is none. The scene activates
  // at the end of the first frame in which activation is allowed (the current one when it
  // already is): the objects of the other scenes are destroyed, except those kept with
  // DontDestroyOnLoad, then the new scene's objects are built, their Awake and OnEnable run,
  // and the operation is done. Their Start calls follow in the next frame.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  static Scene& GetActiveScene();
};

}  // namespace Engine
