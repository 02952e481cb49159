/*
 * Declares the ad settings to the engine's data layer, giving each field a string name.
 */
#include "game/services/ad_config.h"

#include "engine/data/declaration.h"

namespace Korvo::Ads {
namespace {

// All eight members are listed, and a new setting needs its own line here to be declared. The
// string and the member pointer are independent, so renaming a member leaves the declared name as
// it was.
const Engine::Declaration<AdConfig> adConfigDeclaration = Engine::Declaration<AdConfig>("AdConfig")
                                                              .Field("appOpenId", &AdConfig::appOpenId)
                                                              .Field("bannerId", &AdConfig::bannerId)
                                                              .Field("interstitialId", &AdConfig::interstitialId)
                                                              .Field("rewardedAdId", &AdConfig::rewardedAdId)
                                                              .Field("mrecAdId", &AdConfig::mrecAdId)
                                                              .Field("sdkKey", &AdConfig::sdkKey)
                                                              .Field("maxRetryCount", &AdConfig::maxRetryCount)
                                                              .Field("intervalBetweenAds", &AdConfig::intervalBetweenAds);

}  // namespace
}  // namespace Korvo::Ads
