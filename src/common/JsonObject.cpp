#include "common/JsonObject.h"

#include <cstdio>

namespace zenval {

std::string JsonQuoted(std::string_view utf8) {
  std::string quoted = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

void TJsonObject::AddJson(std::string_view key, std::string value) {
  Members_.emplace_back(JsonQuoted(key), std::move(value));
}

void TJsonObject::AddInt(std::string_view key, int64_t value) {
  AddJson(key, std::to_string(value));
}

void TJsonObject::AddBool(std::string_view key, bool value) {
  AddJson(key, value ? "true" : "false");
}

void TJsonObject::AddText(std::string_view key, std::string_view value) {
  AddJson(key, JsonQuoted(value));
}

std::string TJsonObject::Inline() const {
  return Joined("{", ", ", "}");
}

std::string TJsonObject::Lines() const {
  return Members_.empty() ? "{}\n" : Joined("{\n  ", ",\n  ", "\n}\n");
}

std::string TJsonObject::Joined(const char* open, const char* separator, const char* close) const {
  std::string text = open;
  for (size_t i = 0; i < Members_.size(); ++i) {
    if (i > 0) text += separator;
    text += Members_[i].first + ": " + Members_[i].second;
  }
  return text + close;
}

}  // namespace zenval
