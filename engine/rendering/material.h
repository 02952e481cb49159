#pragma once

#include <map>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace Engine {

// How a surface looks: a colour, a texture by name and that texture's scale and offset.
// Material assets live for the process; renderers make per-object copies of them.
class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::white());

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // The main texture's name; empty for none.
  const std::string& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }
  Vector2 mainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(Vector2 scale) { mainTextureScale_ = scale; }
  Vector2 mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }
  // Named whole-number properties of the shader, such as the stencil settings of canvas masks.
  int GetInt(const std::string& property, int fallback = 0) const;
  void SetInt(const std::string& property, int value) { ints_[property] = value; }

 private:
  friend class Renderer;

  std::string name_;
  Color color_;
  std::string mainTexture_;
  Vector2 mainTextureScale_ = Vector2::one();
  Vector2 mainTextureOffset_;
  std::map<std::string, int> ints_;
  bool rendererCopy_ = false;  // a renderer's own copy, owned by that renderer
};

}  // namespace Engine
