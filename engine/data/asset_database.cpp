#include "engine/data/asset_database.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/asset_reader.h"
#include "engine/data/field_reader.h"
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

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::SetRoot(std::filesystem::path root) {
  if (root == root_) return;
  root_ = std::move(root);
  reader_.reset();
  for (Waiting& item : waiting_) {
    item.dropped = true;
    item.parsed = nullptr;
  }
}

std::uint32_t AssetDatabase::PathId(const std::string& path) {
  const auto [it, added] = pathIds_.try_emplace(path, static_cast<std::uint32_t>(pathOfId_.size()));
  if (added) {
    pathOfId_.push_back(&it->first);
    marks_.push_back(entries_.contains(path) ? Mark::Entered : Mark::None);
  }
  return it->second;
}

void AssetDatabase::MarkEntered(const std::string& path) {
  // Only paths a preload has met are looked at by number.
  if (const auto it = pathIds_.find(path); it != pathIds_.end()) marks_[it->second] = Mark::Entered;
}

AssetReader& AssetDatabase::Reader() {
  if (!reader_) {
    reader_ = std::make_unique<AssetReader>(root_);
    for (const auto& [path, entry] : entries_) reader_->Settle(path);
  }
  return *reader_;
}

const Asset* AssetDatabase::Load(const std::string& path) {
  if (const auto it = entries_.find(path); it != entries_.end()) {
    if (it->second.state == State::Loading) Debug::LogError(path + ": the asset refers to itself while it loads");
    return it->second.asset.get();
  }
  // The file, parsed ahead or now.
  AssetReader::Parsed parsed;
  if (reader_ && reader_->Started(path)) {
    parsed = reader_->Take(path);
  } else {
    // Settled first, so no worker begins it for a file that names it while it is read here.
    if (reader_) reader_->Settle(path);
    parsed = AssetReader::ReadNow(root_, path);
  }
  Entry& entry = entries_[path];
  entry.state = State::Failed;
  MarkEntered(path);
  if (path.empty() || !parsed.found) return nullptr;
  if (!parsed.document) {
    Debug::LogError(path + ": malformed JSON: " + parsed.error);
    return nullptr;
  }
  entry.state = State::Loading;
  std::unique_ptr<Asset> asset = Read(path, *parsed.document);
  entry.state = asset ? State::Loaded : State::Failed;
  entry.asset = std::move(asset);
  if (reader_) reader_->Discard(std::move(*parsed.document));
  return entry.asset.get();
}

void AssetDatabase::StartReading(const std::string& path) {
  if (!entries_.contains(path)) Reader().Start(path);
}

void AssetDatabase::Preload(const std::string& path) {
  if (const auto it = entries_.find(path); it != entries_.end()) {
    // A loaded scene is built anew each time: what it refers to is what is wanted.
    if (it->second.asset && it->second.asset->kind == Asset::Kind::Scene)
      for (const std::string& reference : Reader().References(path, it->second.asset->document)) Preload(reference);
    return;
  }
  const std::uint32_t id = PathId(path);
  if (marks_[id] == Mark::Waiting) return;
  StartReading(path);
  AddWaiting(id);
}

void AssetDatabase::AddWaiting(std::uint32_t id) {
  Waiting item;
  item.id = id;
  waiting_.push_back(std::move(item));
  marks_[id] = Mark::Waiting;
}

void AssetDatabase::RemoveWaiting(std::size_t index) {
  Mark& mark = marks_[waiting_[index].id];
  if (mark == Mark::Waiting) mark = Mark::None;
  waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(index));
}

AssetDatabase::Step AssetDatabase::BuildOneWaiting(bool evenUnready, double secondsLeft) {
  // Files shorter than this say more about a build's fixed cost than about its pace.
  constexpr std::size_t kPaceBytes = 4096;
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    Waiting& item = waiting_[i];
    if (item.dropped || marks_[item.id] == Mark::Entered) {
      // Loaded since it was asked for, or its reading dropped with a former folder; in the
      // latter case what the others name is asked for again with the reader of the time.
      if (item.dropped)
        for (Waiting& other : waiting_) other.referencesAskedFor = false;
      RemoveWaiting(i);
      return Step::Built;
    }
    const std::string& path = *pathOfId_[item.id];
    if (!item.parsed) {
      item.parsed = evenUnready ? &reader_->Wait(path) : reader_->Peek(path);
      if (!item.parsed) continue;
      item.references.reserve(item.parsed->references.size());
      for (const std::string& reference : item.parsed->references) item.references.push_back(PathId(reference));
    }
    // Assets once loaded stay so: the references found loaded before are not looked up again.
    std::size_t& loaded = item.loadedReferences;
    while (loaded < item.references.size() && marks_[item.references[loaded]] == Mark::Entered) ++loaded;
    const bool ready = loaded == item.references.size();
    if (!item.referencesAskedFor) {
      // Once asked for, a reference is waiting or loaded until it is built (or dropped).
      item.referencesAskedFor = true;
      for (std::size_t r = loaded; r < waiting_[i].references.size(); ++r) {
        const std::uint32_t reference = waiting_[i].references[r];
        if (marks_[reference] != Mark::None) continue;
        StartReading(*pathOfId_[reference]);
        AddWaiting(reference);  // `item` is not used past this point: the list may have moved
      }
    }
    if (!ready && !evenUnready) continue;
    const std::size_t bytes = waiting_[i].parsed->bytes;
    if (secondsPerByte_ * static_cast<double>(bytes) > secondsLeft) return Step::NoRoom;
    const std::string& built = *pathOfId_[waiting_[i].id];
    RemoveWaiting(i);
    const auto start = std::chrono::steady_clock::now();
    Load(built);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (bytes >= kPaceBytes) secondsPerByte_ = 0.75 * secondsPerByte_ + 0.25 * took.count() / static_cast<double>(bytes);
    return Step::Built;
  }
  return Step::NoneReady;
}

void AssetDatabase::OnInput() { frameStart_ = std::chrono::steady_clock::now(); }

void AssetDatabase::OnEndOfFrame() {
  if (waiting_.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  // A frame busy with its own work (a level set up, a scene woken) leaves the builds to the
  // next one; the next one builds whatever its own work took, so nothing waits longer.
  const std::chrono::duration<double> spent = start - frameStart_;
  heldBack_ = !heldBack_ && spent.count() >= kPreloadBudgetSeconds;
  if (heldBack_) return;
  bool built = false;
  while (!waiting_.empty()) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (built && elapsed.count() >= kPreloadBudgetSeconds) return;
    // The frame's first build goes ahead whatever its size.
    const double left = built ? kPreloadBudgetSeconds - elapsed.count() : std::numeric_limits<double>::infinity();
    const Step step = BuildOneWaiting(false, left);
    if (step == Step::NoRoom) return;
    if (step == Step::Built) {
      built = true;
      continue;
    }
    // Nothing is ready: a file is still being read (its wait is part of the frame's time, so a
    // run faster than real time loads ahead all the same), or the assets name each other in a
    // ring, which the first one's load reports.
    const auto unread = std::find_if(waiting_.begin(), waiting_.end(), [this](const Waiting& item) {
      return !item.dropped && !item.parsed && marks_[item.id] != Mark::Entered && !reader_->Peek(*pathOfId_[item.id]);
    });
    if (unread != waiting_.end()) {
      reader_->Wait(*pathOfId_[unread->id]);
      continue;
    }
    BuildOneWaiting(true, std::numeric_limits<double>::infinity());
    built = true;
  }
}

std::unique_ptr<Asset> AssetDatabase::Read(const std::string& path, nlohmann::json& document) {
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
    asset->document = std::move(document);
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
    if (info->setName) info->setName(asset->data.get(), path.substr(path.rfind('/') + 1));  // the last part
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
