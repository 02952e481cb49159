#pragma once

#include <memory>
#include <string>
#include <typeindex>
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
  TypeInfo& Add(std::string name, std::type_index type);
  EnumInfo& AddEnum(std::string name, std::type_index type);

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  // The declaration of the component's own type, or of its nearest declared base.
  const TypeInfo* FindFor(const Component& component) const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
};

}  // namespace Engine
