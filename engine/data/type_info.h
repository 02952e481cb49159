#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class CloneMap;
class Component;
class GameObject;
class LoadContext;

// One serialised field of a declared type: how to read it from a file and copy it between
// objects. `object` points at an instance of the declaring type.
struct FieldInfo {
  std::string name;
  std::function<void(const nlohmann::json& value, void* object, LoadContext& context, const std::string& key)> read;
  std::function<void(void* target, const void* source, const CloneMap& map)> copy;
};

// One callable method of a declared type. `parameter` is the argument's type, or void.
struct MethodInfo {
  std::string name;
  std::type_index parameter = typeid(void);
  // False when the argument does not fit the parameter; the method is not called then.
  std::function<bool(void* object, const std::any& argument)> call;
};

// What the declaration of one component, data or record type says: its name in files, its
// fields and methods, its base and how to make an instance.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);  // void when the type has no declared base
  const std::type_info* baseTypeInfo = nullptr;  // the base's typeid, null when there is none
  void* (*toBase)(void*) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // Components: the cast from the component to the declared type, the instance test and
  // the factory (null when it cannot be added, such as the transform).
  void* (*fromComponent)(Component&) = nullptr;
  bool (*isInstance)(const Component&) = nullptr;
  Component* (*addTo)(GameObject&) = nullptr;

  // Data and record types: a fresh instance and its deleter.
  std::function<std::shared_ptr<void>()> make;
  // Data types named after their file (shared variables and events): gives an instance its name.
  std::function<void(void* object, const std::string& name)> setName;

  bool isComponent() const { return fromComponent != nullptr; }
  // The declared base, or null. Found in the registry once, then kept.
  const TypeInfo* base() const;
  // Searches this type, then its bases; `object` is moved to the declaring type on the way.
  const FieldInfo* FindField(const std::string& fieldName, void*& object) const;
  const MethodInfo* FindMethod(const std::string& methodName, void*& object) const;
  // Copies every declared field of the chain, the base's first, from `source` to `target`.
  void CopyFields(void* target, const void* source, const CloneMap& map) const;
  // Whether `other` is this type or one of its bases.
  bool DerivesFrom(const TypeInfo& other) const;
  // `object`, an instance of this type, as an instance of `other`; null when it is not one.
  void* CastTo(const TypeInfo& other, void* object) const;

 private:
  mutable const TypeInfo* base_ = nullptr;
};

}  // namespace Engine
