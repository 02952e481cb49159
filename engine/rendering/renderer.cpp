/*
 * Two parallel vectors hold what each slot shows and the renderer's own copy for it, if any. A
 * slot shows its own copy when both hold the same non-null pointer; any other material is only
 * pointed to, not owned. Shared materials enter through Put and own copies are made by Keep, and
 * both index the vectors unchecked, so Resize has to come first.
 */
#include "engine/rendering/renderer.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

// Files list the material assets of the slots by path: "materials": ["Materials/Red"].
const Declaration<Renderer> declaration =
    Declaration<Renderer>("Renderer").Property("materials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials);

}  // namespace

void Renderer::Resize(std::size_t count) {
  slots_.resize(count, nullptr);
  copies_.resize(count);
}

void Renderer::Release(std::size_t slot) {
  if (copies_[slot] && slots_[slot] != copies_[slot].get()) copies_[slot].reset();
}

Material* Renderer::Keep(std::size_t slot, const Material& material) {
  // The new copy is made before the assignment frees the old one, so `material` may be the slot's
  // present copy. Pointers handed out to the old copy dangle afterwards.
  copies_[slot] = std::make_unique<Material>(material);
  copies_[slot]->rendererCopy_ = true;
  slots_[slot] = copies_[slot].get();
  return slots_[slot];
}

void Renderer::Put(std::size_t slot, Material* material) {
  if (material && material->rendererCopy_ && material != copies_[slot].get()) {
    Keep(slot, *material);
    return;
  }
  slots_[slot] = material;
  // Runs after the slot has changed, because the copy is freed only once the slot no longer points
  // to it; putting the present copy back keeps it.
  Release(slot);
}

void Renderer::SetSharedMaterial(Material* material) {
  if (slots_.empty()) Resize(1);
  Put(0, material);
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) {
  // Copies of slots that go away are released with them.
  Resize(materials.size());
  for (std::size_t i = 0; i < materials.size(); ++i) Put(i, materials[i]);
}

Material* Renderer::OwnCopy(std::size_t slot) {
  if (copies_[slot] && slots_[slot] == copies_[slot].get()) return slots_[slot];
  Material* copy = Keep(slot, slots_[slot] ? *slots_[slot] : Material("Default-Material"));
  // A shared "Red" becomes "Red (Instance)" once, as later calls return early above.
  copy->SetName(copy->name() + " (Instance)");
  return copy;
}

Material* Renderer::material() {
  if (slots_.empty()) Resize(1);
  return OwnCopy(0);
}

void Renderer::SetMaterial(const Material* material) {
  if (slots_.empty()) Resize(1);
  if (!material) {
    SetSharedMaterial(nullptr);
    return;
  }
  Keep(0, *material);
}

std::vector<Material*> Renderer::materials() {
  for (std::size_t i = 0; i < slots_.size(); ++i) OwnCopy(i);
  return slots_;
}

void Renderer::SetMaterials(const std::vector<const Material*>& materials) {
  Resize(materials.size());
  for (std::size_t i = 0; i < materials.size(); ++i) {
    if (materials[i]) {
      Keep(i, *materials[i]);
    } else {
      copies_[i].reset();
      slots_[i] = nullptr;
    }
  }
}

}  // namespace Engine
