#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Whether a rig's transform name is the bone `bone`: the same, or "prefix:" + bone, so data
// may name the bones of a rig without its prefix.
inline bool NamesBone(const std::string& transformName, std::string_view bone) {
  if (transformName == bone) return true;
  return transformName.size() > bone.size() && transformName.ends_with(bone) &&
         transformName[transformName.size() - bone.size() - 1] == ':';
}

}  // namespace Engine
