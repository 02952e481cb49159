#include <gtest/gtest.h>

#include <optional>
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

// Whitespace between tokens is only skipped, never joins two tokens into one, and strings keep
// theirs; an error names its place in the text as written.
TEST(JsonTextTest, WhitespaceOnlyPartsTokensAndErrorsNameTheirPlaceInTheText) {
  const struct {
    const char* text;
    nlohmann::json value;
  } readable[] = {
      {"\xEF\xBB\xBF {\n  \"a b\" : [ 1 ,\t2 ] ,\r\n \"c\": \"x  \\\" }  y\"\n}\n",
       {{"a b", {1, 2}}, {"c", "x  \" }  y"}}},
      {"\t-1.5e3 ", -1500.0},
      {"[ true , null , \"\" ]", {true, nullptr, ""}},
  };
  for (const auto& c : readable) {
    std::string error;
    const std::optional<nlohmann::json> value = JsonText::Parse(c.text, error);
    ASSERT_TRUE(value) << c.text << ": " << error;
    EXPECT_EQ(*value, c.value) << c.text;
  }
  for (const char* text : {"tr ue", "1 2", "[1 2]", "[\"a\" \"b\"]", "{\"a\": 1 e5}", " \xEF\xBB\xBF{}", "\"open \\"}) {
    std::string error;
    EXPECT_FALSE(JsonText::Parse(text, error)) << text;
  }
  std::string error;
  EXPECT_FALSE(JsonText::Parse("{\n  \"a\": 1,\n  \"b\": tru\n}", error));
  // The parser stops on the line after the broken literal, having read the line's end.
  EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

}  // namespace
