#include "common/JsonObject.h"

#include <gtest/gtest.h>

namespace zenval {
namespace {

TEST(JsonObjectTest, TextsAreQuotedWithQuotesBackslashesAndControlsEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\Games", R"("C:\\Games")"},
      {"a\nb\x01", R"("a\u000ab\u0001")"},
      {"\xE3\x82\xA2", "\"\xE3\x82\xA2\""},  // UTF-8 stays as it is
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonQuoted(text), json) << text;
}

TEST(JsonObjectTest, MembersKeepTheirOrderInlineAndOneALine) {
  TJsonObject object;
  EXPECT_EQ(object.Inline(), "{}");
  EXPECT_EQ(object.Lines(), "{}\n");
  object.AddInt("frame", -3);
  object.AddBool("on", false);
  object.AddText("mode", "window");
  object.AddJson("list", "[1, 2]");
  EXPECT_EQ(object.Inline(), R"({"frame": -3, "on": false, "mode": "window", "list": [1, 2]})");
  EXPECT_EQ(
      object.Lines(),
      "{\n  \"frame\": -3,\n  \"on\": false,\n  \"mode\": \"window\",\n  \"list\": [1, 2]\n}\n");
}

}  // namespace
}  // namespace zenval
