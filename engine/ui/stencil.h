#pragma once

namespace Engine {

// The stencil settings a canvas material carries for masking: the integer property names and
// the values the drawing backend reads.
struct Stencil {
  static constexpr const char* Reference = "_Stencil";
  static constexpr const char* Comparison = "_StencilComp";
  static constexpr const char* Operation = "_StencilOp";
  static constexpr const char* ColorMask = "_ColorMask";

  static constexpr int CompareEqual = 3;
  static constexpr int CompareNotEqual = 6;
  static constexpr int CompareAlways = 8;
  static constexpr int OperationKeep = 0;
  static constexpr int OperationReplace = 2;
  static constexpr int ColorMaskNone = 0;
  static constexpr int ColorMaskAll = 15;
};

}  // namespace Engine
