#include <gtest/gtest.h>

#include <string>

#include "engine/data/json_text.h"

namespace {

using Engine::JsonText;

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonTextTest, NestingUpToTheBoundReadsAndDeeperIsRefused) {
  std::string error;
  EXPECT_TRUE(JsonText::Parse(Nested(JsonText::MaxDepth), error)) << error;
  EXPECT_FALSE(JsonText::Parse(Nested(JsonText::MaxDepth + 1), error));
  EXPECT_EQ(error, "nested deeper than 256 levels");
  // Deep enough to overflow the stack of a recursive reader or writer.
  EXPECT_FALSE(JsonText::Parse(R"({"a": )" + std::string(60000, '[') + std::string(60000, ']') + "}", error));
  EXPECT_EQ(error, "nested deeper than 256 levels");
}

TEST(JsonTextTest, TextThatIsNoJsonGivesTheReasonWithoutThrowing) {
  for (const char* text : {"", "{", "[1, 2", "1e400", "{\"a\": -1e999}", "nan"}) {
    std::string error;
    EXPECT_FALSE(JsonText::Parse(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
