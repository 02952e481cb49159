/*
 * Checks the percent encoding of text and the store address that LinkConfig builds with it.
 */
#include "game/core/link_config.h"

#include <gtest/gtest.h>

namespace {

using Korvo::LinkConfig;

// Encoding works byte by byte: the two UTF-8 bytes C3 A9 become two escapes. A percent sign is
// escaped too, so encoding twice changes the text again.
TEST(LinkConfig, PercentEncodingKeepsOnlyTheUnreservedBytes) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {{"", ""},
               {"AZaz09-._~", "AZaz09-._~"},
               {"a b", "a%20b"},
               {"%20", "%2520"},
               {"x&y=z/?", "x%26y%3Dz%2F%3F"},
               {"\xC3\xA9", "%C3%A9"}};
  for (const auto& c : cases) EXPECT_EQ(LinkConfig::PercentEncode(c.text), c.encoded) << c.text;
}

// The campaign is encoded once as a value inside the referrer and again with the whole referrer:
// the space becomes %20, then %2520.
TEST(LinkConfig, TheCrossPromotionAddressCarriesTheLevelAndTheTwiceEncodedCampaign) {
  const LinkConfig config{"https://store.example/details", "com.example.game", "spring sale", ""};
  const std::string prefix = "https://store.example/details?id=com.example.game&referrer=utm_source%3Dkorvocross%26utm_medium%3Dlevel_";
  const std::string suffix = "%26utm_campaign%3Dspring%2520sale";
  for (const int level : {1, 12, 70, 1234}) EXPECT_EQ(config.CrossPromotionUrl(level), prefix + std::to_string(level) + suffix);
}

}  // namespace
