#include "engine/data/asset_database.h"

#include <fstream>
#include <sstream>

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

const Asset* AssetDatabase::Load(const std::string& path) {
  if (const auto it = entries_.find(path); it != entries_.end()) {
    if (it->second.state == State::Loading) Debug::LogError(path + ": the asset refers to itself while it loads");
    return it->second.asset.get();
  }
  Entry& entry = entries_[path];
  entry.state = State::Failed;
  std::ifstream file(root_ / (path + ".json"));
  if (path.empty() || !file) return nullptr;
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  const std::optional<nlohmann::json> document = JsonText::Parse(text.str(), error);
  if (!document) {
    Debug::LogError(path + ": malformed JSON: " + error);
    return nullptr;
  }
  entry.state = State::Loading;
  std::unique_ptr<Asset> asset = Read(path, *document);
  entry.state = asset ? State::Loaded : State::Failed;
  entry.asset = std::move(asset);
  return entry.asset.get();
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
