#include "engine/ui/image.h"

#include "engine/math/mathf.h"

namespace Engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace Engine
