/*
 * Turns ad formats and error codes into text and error names back into codes. Both error lookups
 * search one table, so a name written from a listed code parses back to that code.
 */
#include "engine/services/ad_types.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

// The size has to grow with the list. A size larger than the list would leave entries with an
// empty name and code Unspecified, which an empty text would then match.
constexpr std::array<std::pair<AdErrorCode, std::string_view>, 12> kErrorNames{{
    {AdErrorCode::Unspecified, "Unspecified"},
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::AdLoadFailed, "AdLoadFailed"},
    {AdErrorCode::AdDisplayFailed, "AdDisplayFailed"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::NoNetwork, "NoNetwork"},
    {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {AdErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {AdErrorCode::SdkNotInitialized, "SdkNotInitialized"},
    {AdErrorCode::FormUnavailable, "FormUnavailable"},
    {AdErrorCode::FormAlreadyShowing, "FormAlreadyShowing"},
}};

}  // namespace

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "APPOPEN";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Mrec: return "MREC";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
  }
  // Reached only by a value outside the enumerators.
  return "UNKNOWN";
}

std::string_view AdErrorCodeName(AdErrorCode code) {
  for (const auto& [c, name] : kErrorNames)
    if (c == code) return name;
  return "Unspecified";
}

std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name) {
  for (const auto& [c, n] : kErrorNames)
    if (n == name) return c;
  // Matching is exact, so "nofill" gives no value, which callers can tell apart from a parsed
  // "Unspecified".
  return std::nullopt;
}

}  // namespace Engine
