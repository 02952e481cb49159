#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/platform/haptic_preset.h"
#include "engine/platform/save_store.h"
#include "engine/platform/url_opener.h"

namespace Engine {

class Runtime;

// The run's view of the device: the data folder and its save store, the device identifier,
// the screen, the application's version and frame rate, background state, quitting, haptics
// and URL opening. Headless it starts as a portrait 1080 x 1920 screen at 480 dpi.
class PlatformSystem final : public System {
 public:
  explicit PlatformSystem(Runtime& runtime);
  // The current run's.
  static PlatformSystem& Current();

  // WEBSWING_DATA_DIR when set, else $XDG_DATA_HOME/webswing, else ~/.local/share/webswing.
  static std::string DefaultDataFolder();
  const std::string& dataFolder() const { return dataFolder_; }
  // Points the run at another data folder (tests); the store and identifier are read anew.
  void SetDataFolder(std::string folder);
  // "save.json" in the data folder, read on first use.
  SaveStore& saveStore();
  // 32 hex digits, made on first use and kept in "device.json" in the data folder.
  const std::string& deviceUniqueIdentifier();

  int screenWidth = 1080;
  int screenHeight = 1920;
  float screenDpi = 480.0f;
  std::string version = "1.0.0";
  int targetFrameRate = -1;  // -1: the platform's default

  bool inBackground() const { return inBackground_; }
  // Sends OnApplicationPause when the state changes; never on its own.
  void SetInBackground(bool value);
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit();

  void PlayHaptic(HapticPreset preset) { haptics_.push_back(preset); }
  const std::vector<HapticPreset>& hapticsPlayed() const { return haptics_; }

  // Every URL asked for is remembered; see UrlOpener for what reaches the system.
  void OpenUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  UrlOpener& urlOpener() { return urlOpener_; }

  void OnEndOfFrame() override;

 private:
  Runtime& runtime_;
  std::string dataFolder_;
  std::unique_ptr<SaveStore> saveStore_;
  std::string deviceId_;
  bool inBackground_ = false;
  bool quitRequested_ = false;
  std::vector<HapticPreset> haptics_;
  std::vector<std::string> openedUrls_;
  UrlOpener urlOpener_;
};

}  // namespace Engine
