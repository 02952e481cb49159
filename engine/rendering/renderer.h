#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/rendering/material.h"

namespace Engine {

// Base of everything drawn with materials. Each material slot holds either a shared material
// (an asset, possibly used by many renderers) or the object's own copy. Reading `material`
// gives the object's own copy, made from the shared one on first access, so changing it
// touches no other object.
class Renderer : public Behaviour {
 public:
  // The material of the first slot; null when there is none.
  Material* sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }
  // Puts the material itself in the first slot; the object's earlier copy there is released.
  // Another renderer's own copy is not shared: this object gets its own copy of it (so a copied
  // object never points at the original's copies).
  void SetSharedMaterial(Material* material);
  const std::vector<Material*>& sharedMaterials() const { return slots_; }
  void SetSharedMaterials(std::vector<Material*> materials);

  // The object's own copy of the first slot's material, made on first access (from a default
  // white material when the slot is empty).
  Material* material();
  // Puts an own copy of `material` in the first slot; null empties it.
  void SetMaterial(const Material* material);
  // The object's own copies of every slot.
  std::vector<Material*> materials();
  void SetMaterials(const std::vector<const Material*>& materials);

 protected:
  Renderer() = default;

 private:
  Material* OwnCopy(std::size_t slot);
  // Puts `material` in the slot as SetSharedMaterial says.
  void Put(std::size_t slot, Material* material);
  // Makes `material` the object's own copy in the slot.
  Material* Keep(std::size_t slot, const Material& material);
  void Resize(std::size_t count);
  void Release(std::size_t slot);

  std::vector<Material*> slots_;
  std::vector<std::unique_ptr<Material>> copies_;  // per slot: the object's own copy, or null
};

}  // namespace Engine
