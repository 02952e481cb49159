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

void Renderer::SetSharedMaterial(Material* material) {
  if (slots_.empty()) Resize(1);
  slots_[0] = material;
  Release(0);
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) {
  // Copies of slots that go away are released with them.
  slots_ = std::move(materials);
  copies_.resize(slots_.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) Release(i);
}

Material* Renderer::OwnCopy(std::size_t slot) {
  if (copies_[slot] && slots_[slot] == copies_[slot].get()) return slots_[slot];
  copies_[slot] = slots_[slot] ? std::make_unique<Material>(*slots_[slot]) : std::make_unique<Material>("Default-Material");
  copies_[slot]->SetName(copies_[slot]->name() + " (Instance)");
  slots_[slot] = copies_[slot].get();
  return slots_[slot];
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
  copies_[0] = std::make_unique<Material>(*material);
  slots_[0] = copies_[0].get();
}

std::vector<Material*> Renderer::materials() {
  for (std::size_t i = 0; i < slots_.size(); ++i) OwnCopy(i);
  return slots_;
}

void Renderer::SetMaterials(const std::vector<const Material*>& materials) {
  Resize(materials.size());
  for (std::size_t i = 0; i < materials.size(); ++i) {
    copies_[i] = materials[i] ? std::make_unique<Material>(*materials[i]) : nullptr;
    slots_[i] = copies_[i].get();
  }
}

}  // namespace Engine
