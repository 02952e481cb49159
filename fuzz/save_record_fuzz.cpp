// The save store's file and the saved record read from it: nothing crashes, a record that reads
// comes back the same through its own writing, and what the store holds reads back from the
// file it writes.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/platform/save_store.h"
#include "fuzz/fuzz_support.h"
#include "game/core/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string path = Fuzz::WriteInput("save.json", data, size);
  Engine::SaveStore store(path);
  if (const std::optional<nlohmann::json> record = store.Get("gameData")) {
    try {
      const nlohmann::json written = record->get<Korvo::GameData>();
      if (nlohmann::json(written.get<Korvo::GameData>()) != written) std::abort();
    } catch (const nlohmann::json::exception&) {
      // a record of the wrong kind: the game keeps it aside
    }
  }
  for (const std::string& key : store.Keys()) {
    const nlohmann::json value = *store.Get(key);
    if (!store.Set(key, value) || !store.Flush()) std::abort();
    if (Engine::SaveStore(path).Get(key) != value) std::abort();
    break;  // one write per input is enough
  }
  return 0;
}
