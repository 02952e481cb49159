/*
 * Builds the promoted game's store address from the fields that the declaration binds to the data
 * asset. The referrer is itself a query inside a query parameter, so its own separators are
 * already percent-encoded in ReferrerFormat.
 */
#include "game/core/link_config.h"

#include "engine/data/declaration.h"

namespace Korvo {
namespace {

const Engine::Declaration<LinkConfig> linkConfigDeclaration =
    Engine::Declaration<LinkConfig>("LinkConfig")
        .Field("crossPromotionStoreUrl", &LinkConfig::crossPromotionStoreUrl)
        .Field("crossPromotionGameId", &LinkConfig::crossPromotionGameId)
        .Field("crossPromotionCampaign", &LinkConfig::crossPromotionCampaign)
        .Field("privacyUrl", &LinkConfig::privacyUrl);

}  // namespace

std::string LinkConfig::CrossPromotionUrl(int levelId) const {
  std::string referrer = ReferrerFormat;
  const std::string_view placeholder = "{0}";
  // Level 12 turns "level_{0}" into "level_12". The format must keep its "{0}": without it find
  // returns npos and replace throws.
  referrer.replace(referrer.find(placeholder), placeholder.size(), std::to_string(levelId));
  // Encoded twice to survive two decodings, of the address and then of the referrer: "a b" becomes
  // "a%20b", then "a%2520b".
  return crossPromotionStoreUrl + "?id=" + crossPromotionGameId + "&referrer=" + referrer +
         PercentEncode(PercentEncode(crossPromotionCampaign));
}

std::string LinkConfig::PercentEncode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // Unsigned, so that a byte such as 0xC3 shifts to index 12 and not to a negative one.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += hex[byte >> 4];
      encoded += hex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace Korvo
