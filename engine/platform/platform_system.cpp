/*
 * Holds the run's device and application state and works out where its files live. The save store
 * and the device identifier are made on first use from the data folder, then cached until
 * SetDataFolder drops both. The identifier is read back from its file when that holds a
 * well-formed one; otherwise a new one is made and written.
 */
#include "engine/platform/platform_system.h"

#include <cstdlib>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/file_io.h"

namespace Engine {
namespace {

constexpr const char* kAppFolder = "webswing";
constexpr const char* kDeviceKey = "deviceUniqueIdentifier";

std::string MakeIdentifier() {
  std::random_device device;
  std::string id;
  constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
  return id;
}

bool IsIdentifier(const std::string& text) {
  return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

PlatformSystem::PlatformSystem(Runtime& runtime) : runtime_(runtime), dataFolder_(DefaultDataFolder()) {}

PlatformSystem& PlatformSystem::Current() { return Runtime::Current().GetSystem<PlatformSystem>(); }

std::string PlatformSystem::DefaultDataFolder() {
  if (const char* own = std::getenv("WEBSWING_DATA_DIR"); own && *own) return own;
  // A relative XDG_DATA_HOME is passed over, as the XDG rules ask: "data" falls through to HOME,
  // while "/data" gives "/data/webswing".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/" + kAppFolder;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + kAppFolder;
  return std::string(kAppFolder) + "-data";
}

void PlatformSystem::SetDataFolder(std::string folder) {
  dataFolder_ = std::move(folder);
  // Destroying the store flushes it to the old folder, since it keeps its own copy of the path;
  // references to it end here.
  saveStore_.reset();
  deviceId_.clear();
}

SaveStore& PlatformSystem::saveStore() {
  if (!saveStore_) saveStore_ = std::make_unique<SaveStore>(dataFolder_ + "/save.json");
  return *saveStore_;
}

const std::string& PlatformSystem::deviceUniqueIdentifier() {
  if (!deviceId_.empty()) return deviceId_;
  const std::string path = dataFolder_ + "/device.json";
  if (const auto bytes = FileIo::Read(path)) {
    // Parsing without exceptions yields a discarded value on bad JSON, which then fails is_object.
    const nlohmann::json kept = nlohmann::json::parse(*bytes, nullptr, false);
    if (kept.is_object() && kept.contains(kDeviceKey) && kept[kDeviceKey].is_string() &&
        IsIdentifier(kept[kDeviceKey].get<std::string>())) {
      deviceId_ = kept[kDeviceKey].get<std::string>();
      return deviceId_;
    }
    Debug::LogError("Device identifier file " + path + " is unreadable; a new identifier is made");
  }
  deviceId_ = MakeIdentifier();
  std::string error;
  // After a failed write the identifier still serves this run, but the next run may get a
  // different one.
  if (!FileIo::WriteAtomically(path, nlohmann::json{{kDeviceKey, deviceId_}}.dump(), error))
    Debug::LogError("Device identifier could not be kept: " + error);
  return deviceId_;
}

void PlatformSystem::OnEndOfFrame() {
  urlOpener_.Reap();
  // Tests the pointer rather than calling saveStore(), which would create the store and read its
  // file.
  if (saveStore_) saveStore_->ReportWrites();
}

void PlatformSystem::SetInBackground(bool value) {
  if (value == inBackground_) return;
  // Set before sending, so a pause handler that asks sees the new state.
  inBackground_ = value;
  runtime_.SendApplicationPause(value);
}

void PlatformSystem::RequestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  Debug::Log("Application quit requested");
}

void PlatformSystem::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  urlOpener_.Open(url);
}

}  // namespace Engine
