#pragma once

// A JSON object written member by member, for the automation script's state dump: each run-time
// object adds its own members.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zenval {

// The UTF-8 text as a JSON string: quoted, with quotes, backslashes and control characters
// escaped.
std::string JsonQuoted(std::string_view utf8);

class TJsonObject {
 public:
  // value is JSON already: a nested object, a list.
  void AddJson(std::string_view key, std::string value);
  void AddInt(std::string_view key, int64_t value);
  void AddBool(std::string_view key, bool value);
  // value is UTF-8.
  void AddText(std::string_view key, std::string_view value);

  // {"a": 1, "b": true}
  std::string Inline() const;
  // One member a line, indented by two blanks, and a newline at the end.
  std::string Lines() const;

 private:
  std::string Joined(const char* open, const char* separator, const char* close) const;

  std::vector<std::pair<std::string, std::string>> Members_;
};

}  // namespace zenval
