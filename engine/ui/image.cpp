/*
 * Registers the image's fields with the data layer and guards the fill amount, which is kept
 * private so that writes from code and from data both pass through the same clamp.
 */
#include "engine/ui/image.h"

#include "engine/data/declaration.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

// These pairs tie names to enum values; a value added to the enum has no name here until it gets
// its own pair.
const EnumDeclaration<ImageType> typeDeclaration("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
const EnumDeclaration<FillMethod> fillDeclaration("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                                 {"Vertical", FillMethod::Vertical},
                                                                 {"Radial90", FillMethod::Radial90},
                                                                 {"Radial180", FillMethod::Radial180},
                                                                 {"Radial360", FillMethod::Radial360}});

// The colour and raycastTarget are declared with Graphic and come in through the base, so they are
// not listed again. The other members are plain fields written directly.
const Declaration<Image> imageDeclaration = Declaration<Image>("Image")
                                                .Base<Graphic>()
                                                .Field("sprite", &Image::sprite)
                                                .Field("type", &Image::type)
                                                .Field("fillMethod", &Image::fillMethod)
                                                .Field("fillOrigin", &Image::fillOrigin)
                                                .Field("fillClockwise", &Image::fillClockwise)
                                                .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
                                                .Method("SetFillAmount", &Image::SetFillAmount);

}  // namespace

// An amount of 1.5 is stored as 1 and -0.2 as 0.
void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace Engine
