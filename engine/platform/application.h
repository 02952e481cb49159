#pragma once

#include <string>

namespace Engine {

class SaveStore;

// Static access to the current run's application services: version, frame rate, data folder
// and save store, background state, quitting and URL opening.
class Application {
 public:
  static const std::string& version();
  static void SetVersion(std::string version);
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static const std::string& persistentDataPath();
  static SaveStore& saveStore();
  static bool isInBackground();
  // Going to (true) or returning from (false) the background; sends OnApplicationPause.
  static void SetInBackground(bool value);
  static void Quit();
  static bool isQuitRequested();
  static void OpenURL(const std::string& url);
};

}  // namespace Engine
