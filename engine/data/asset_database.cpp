#include "engine/data/asset_database.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/field_reader.h"
#include "engine/data/json_text.h"
#include "engine/data/load_context.h"
#include "engine/data/object_builder.h"
#include "engine/data/type_registry.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

std::filesystem::path& DefaultRoot() {
  static std::filesystem::path root = "assets";
  return root;
}

// Reports each top-level key that the kind of file does not have.
void CheckKeys(const nlohmann::json& document, std::initializer_list<const char*> allowed, LoadContext& context) {
  for (const auto& [name, value] : document.items()) {
    bool known = false;
    for (const char* key : allowed) known = known || name == key;
    if (!known) context.Error(name, "unknown key of a " + document["type"].get<std::string>() + " file");
  }
}

}  // namespace

AssetDatabase::AssetDatabase(Runtime&) : root_(DefaultRoot()) {}

AssetDatabase& AssetDatabase::Current() { return Runtime::Current().GetSystem<AssetDatabase>(); }

void AssetDatabase::SetDefaultRoot(std::filesystem::path root) { DefaultRoot() = std::move(root); }

AssetDatabase::~AssetDatabase() {
  for (auto& [path, reading] : reading_) reading.wait();
}

const Asset* AssetDatabase::Load(const std::string& path) {
  if (const auto it = entries_.find(path); it != entries_.end()) {
    if (it->second.state == State::Loading) Debug::LogError(path + ": the asset refers to itself while it loads");
    return it->second.asset.get();
  }
  const Parsed parsed = Take(path);
  Entry& entry = entries_[path];
  entry.state = State::Failed;
  if (path.empty() || !parsed.found) return nullptr;
  if (!parsed.document) {
    Debug::LogError(path + ": malformed JSON: " + parsed.error);
    return nullptr;
  }
  entry.state = State::Loading;
  std::unique_ptr<Asset> asset = Read(path, *parsed.document);
  entry.state = asset ? State::Loaded : State::Failed;
  entry.asset = std::move(asset);
  return entry.asset.get();
}

AssetDatabase::Parsed AssetDatabase::ReadFile(const std::filesystem::path& root, const std::string& path,
                                              bool withReferences) {
  Parsed parsed;
  std::ifstream file(root / (path + ".json"));
  if (path.empty() || !file) return parsed;
  parsed.found = true;
  std::stringstream text;
  text << file.rdbuf();
  parsed.document = JsonText::Parse(text.str(), parsed.error);
  if (parsed.document && withReferences) parsed.references = References(root, path, *parsed.document);
  return parsed;
}

std::vector<std::string> AssetDatabase::References(const std::filesystem::path& root, const std::string& path,
                                                   const nlohmann::json& document) {
  // Asset paths are short; longer strings are texts.
  constexpr std::size_t kLongestPath = 200;
  std::vector<std::string> found;
  std::unordered_set<std::string> seen{path};
  std::vector<const nlohmann::json*> stack{&document};
  while (!stack.empty()) {
    const nlohmann::json& value = *stack.back();
    stack.pop_back();
    if (value.is_structured()) {
      for (const nlohmann::json& item : value) stack.push_back(&item);
    } else if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (text.empty() || text.size() > kLongestPath || !seen.insert(text).second) continue;
      std::error_code error;
      if (std::filesystem::is_regular_file(root / (text + ".json"), error)) found.push_back(text);
    }
  }
  return found;
}

AssetDatabase::Parsed AssetDatabase::Take(const std::string& path) {
  const auto it = reading_.find(path);
  if (it == reading_.end()) return ReadFile(root_, path, false);
  Parsed parsed = it->second.get();
  reading_.erase(it);
  return parsed;
}

void AssetDatabase::StartReading(const std::string& path) {
  if (entries_.contains(path) || reading_.contains(path)) return;
  try {
    reading_.emplace(path, std::async(std::launch::async, &AssetDatabase::ReadFile, root_, path, true).share());
  } catch (const std::system_error&) {
    // No thread to be had: the asset is read when it is wanted, as without a preload.
  }
}

void AssetDatabase::Preload(const std::string& path) {
  if (const auto it = entries_.find(path); it != entries_.end()) {
    // A loaded scene is built anew each time: what it refers to is what is wanted.
    if (it->second.asset && it->second.asset->kind == Asset::Kind::Scene)
      for (const std::string& reference : References(root_, path, it->second.asset->document)) Preload(reference);
    return;
  }
  if (std::find(waiting_.begin(), waiting_.end(), path) != waiting_.end()) return;
  StartReading(path);
  waiting_.push_back(path);
}

bool AssetDatabase::BuildOneWaiting(bool evenUnready) {
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    const std::string path = waiting_[i];
    const auto reading = reading_.find(path);
    if (reading == reading_.end()) {
      // Loaded since it was asked for, or not read ahead.
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    if (!evenUnready && reading->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    const std::shared_future<Parsed> parsed = reading->second;
    bool ready = true;
    for (const std::string& reference : parsed.get().references) {
      if (entries_.contains(reference)) continue;
      ready = false;
      if (std::find(waiting_.begin(), waiting_.end(), reference) == waiting_.end()) {
        StartReading(reference);
        waiting_.push_back(reference);
      }
    }
    if (!ready && !evenUnready) continue;
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    Load(path);
    return true;
  }
  return false;
}

void AssetDatabase::OnEndOfFrame() {
  if (waiting_.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double>(kPreloadBudgetSeconds);
  bool built = false;
  while (!waiting_.empty() && (!built || std::chrono::steady_clock::now() - start < budget)) {
    if (BuildOneWaiting(false)) {
      built = true;
      continue;
    }
    // Nothing is ready: a file is still being read (its wait is part of the frame's time, so a
    // run faster than real time loads ahead all the same), or the assets name each other in a
    // ring, which the first one's load reports.
    const auto unread = std::find_if(waiting_.begin(), waiting_.end(), [this](const std::string& path) {
      const auto it = reading_.find(path);
      return it != reading_.end() && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    });
    if (unread != waiting_.end()) {
      reading_.at(*unread).wait();
      continue;
    }
    BuildOneWaiting(true);
    built = true;
  }
}

std::unique_ptr<Asset> AssetDatabase::Read(const std::string& path, const nlohmann::json& document) {
  LoadContext context(path);
  if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
    context.Error("type", "a file is an object whose \"type\" names what it holds");
    return nullptr;
  }
  auto asset = std::make_unique<Asset>();
  asset->path = path;
  const std::string type = document["type"].get<std::string>();
  if (type == "Prefab") {
    CheckKeys(document, {"type", "root"}, context);
    if (!document.contains("root")) {
      context.Error("root", "a prefab needs a root object");
      return nullptr;
    }
    bool active = true;
    GameObject* root = ObjectBuilder::Build(document["root"], &PrefabHolder().transform(), context, "root", active);
    if (!root) return nullptr;
    root->SetActive(active);
    context.ResolveReferences();
    asset->kind = Asset::Kind::Prefab;
    asset->prefab = root;
  } else if (type == "Scene") {
    CheckKeys(document, {"type", "roots"}, context);
    if (!document.contains("roots") || !document["roots"].is_array()) {
      context.Error("roots", "a scene needs an array of root objects");
      return nullptr;
    }
    asset->kind = Asset::Kind::Scene;
    asset->document = document;
  } else {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info || !info->make) {
      context.Error("type", "unknown data type '" + type + "'");
      return nullptr;
    }
    CheckKeys(document, {"type", "fields"}, context);
    asset->kind = Asset::Kind::Data;
    asset->type = info;
    asset->data = info->make();
    if (info->setName) info->setName(asset->data.get(), std::filesystem::path(path).filename().string());
    if (document.contains("fields"))
      FieldReader::ReadFields(document["fields"], *info, asset->data.get(), context, "fields");
  }
  return asset;
}

GameObject& AssetDatabase::PrefabHolder() {
  if (!prefabHolder_) {
    prefabHolder_ = GameObject::Create("[Prefabs]");
    prefabHolder_->SetActive(false);
    DontDestroyOnLoad(prefabHolder_);
  }
  return *prefabHolder_;
}

}  // namespace Engine
