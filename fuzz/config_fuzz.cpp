// The `--config` file of the stand-in services: every service is made from any file, and
// nothing crashes or is undefined.
#include "engine/core/runtime.h"
#include "engine/services/service_system.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string path = Fuzz::WriteInput("services.json", data, size);
  Engine::Runtime runtime;
  Engine::ServiceSystem& services = runtime.GetSystem<Engine::ServiceSystem>();
  services.LoadSettings(path);
  services.ads();
  services.remoteConfig();
  services.analytics();
  services.storeReview();
  return 0;
}
