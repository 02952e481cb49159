#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/data/type_info.h"

namespace Engine {

// Names and values of one declared enumeration, as files write them.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
};

// Every declared type of the process, by name and by C++ type. Declarations fill it while the
// program starts; it is read-only afterwards.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Makes the entry for a type; a second declaration of the same name or type replaces the first.
  TypeInfo& Add(std::string name, const std::type_info& type);
  EnumInfo& AddEnum(std::string name, const std::type_info& type);

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The same by the type's own `typeid`, found by its address first (no hashing of its name).
  const TypeInfo* Find(const std::type_info& type) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  const EnumInfo* FindEnum(const std::type_info& type) const;
  // The declaration of the component's own type, or of its nearest declared base.
  const TypeInfo* FindFor(const Component& component) const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  // The same by the address of the `typeid` each declaration was made with.
  std::unordered_map<const std::type_info*, TypeInfo*> byTypeInfo_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
  std::unordered_map<const std::type_info*, EnumInfo*> enumsByTypeInfo_;
};

}  // namespace Engine
