#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class GameObject;
class Object;

// The state of reading one file: where errors are reported (the file's path and the key),
// the objects its tree named with "id", and the references resolved once the tree stands.
class LoadContext {
 public:
  explicit LoadContext(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  // Logs "<path>: <key>: <message>" as an error.
  void Error(const std::string& key, const std::string& message);
  int errorCount() const { return errors_; }

  // Whether the file holds objects its references may name.
  bool hasObjects() const { return hasObjects_; }
  void SetHasObjects() { hasObjects_ = true; }
  // Names an object of the tree; a second use of the same id is an error.
  void AddId(const std::string& id, GameObject& object, const std::string& key);

  // A reference written {"ref": id, "path": "child/path", "component": "Type"}: once the tree
  // stands, `assign` gets the object or component it names; it returns false when the target
  // is of the wrong type.
  using Assign = std::function<bool(Object&)>;
  void DeferReference(const nlohmann::json& spec, std::string key, std::string expected, Assign assign);
  // Resolves the deferred references, reporting those that name nothing.
  void ResolveReferences();

 private:
  struct Pending {
    std::string id;
    std::string path;
    std::string component;
    std::string key;
    std::string expected;
    Assign assign;
  };
  Object* Resolve(const Pending& pending);

  std::string path_;
  int errors_ = 0;
  bool hasObjects_ = false;
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<Pending> pending_;
};

}  // namespace Engine
