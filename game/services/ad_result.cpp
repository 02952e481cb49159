/*
 * Declares the ad result and the event type that carries it, the type that the panels' rewarded-ad
 * handlers receive.
 */
#include "game/services/ad_result.h"

#include "engine/data/declaration.h"
#include "engine/events/event_declaration.h"

namespace Korvo::Ads {
namespace {

const Engine::Declaration<AdResult> adResult = Engine::Declaration<AdResult>("AdResult")
                                                   .Field("adUnitId", &AdResult::adUnitId)
                                                   .Field("adFormat", &AdResult::adFormat)
                                                   .Field("networkName", &AdResult::networkName)
                                                   .Field("placement", &AdResult::placement)
                                                   .Field("revenue", &AdResult::revenue)
                                                   .Field("errorCode", &AdResult::errorCode)
                                                   .Field("errorMessage", &AdResult::errorMessage);
// Statics within one source file are initialized from top to bottom, so the result type is
// declared before the event built on it. Keep this order.
const Engine::EventDeclaration<AdResult> adResultGameEvent("AdResultGameEvent");

}  // namespace
}  // namespace Korvo::Ads
