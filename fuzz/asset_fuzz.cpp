// The asset loader: any file, as a prefab, a scene or a data asset of any declared type, is
// read or refused with its errors reported, and nothing crashes or is undefined.
#include "engine/core/runtime.h"
#include "engine/data/asset_database.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string path = Fuzz::WriteInput("Fuzz.json", data, size);
  Engine::Runtime runtime;
  Engine::AssetDatabase& assets = Engine::AssetDatabase::Current();
  assets.SetRoot(std::filesystem::path(path).parent_path());
  assets.Load("Fuzz");
  return 0;
}
