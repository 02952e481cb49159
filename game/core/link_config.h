#pragma once

#include <string>
#include <string_view>

namespace Korvo {

// The addresses the screens open, set per build in a data asset: the promoted game's store
// page with its package id and campaign name, and the privacy-policy page.
struct LinkConfig {
  static constexpr const char* ReferrerFormat =
      "utm_source%3Dkorvocross%26utm_medium%3Dlevel_{0}%26utm_campaign%3D";

  std::string crossPromotionStoreUrl;
  std::string crossPromotionGameId;
  std::string crossPromotionCampaign;
  std::string privacyUrl;

  // The store page with `id` and `referrer`; the level goes in decimal into the referrer and the
  // campaign name follows it percent-encoded twice.
  std::string CrossPromotionUrl(int levelId) const;
  // Every byte but the unreserved ones (letters, digits, "-._~") as %XX with capitals.
  static std::string PercentEncode(std::string_view text);
};

}  // namespace Korvo
