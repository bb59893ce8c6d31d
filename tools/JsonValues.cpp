#include "tools/JsonValues.h"

#include <algorithm>
#include <cmath>

#include "data/Catalog.h"

namespace zenval {

namespace {

// Follows a parse to the place of the value where it fails, as the place names of the other
// errors give it ("Events/0/X").
class TJsonLocator final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& key) override {
    Frames_.back().Key = key;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string& token,
                   const Json::exception&) override {
    Position = position;
    Token = token;
    return false;
  }

  std::string Place() const {
    std::string place;
    for (const TFrame& frame : Frames_)
      place = Join(place, frame.Array ? std::to_string(frame.Index) : frame.Key);
    return place;
  }

  std::size_t Position = 0;  // bytes read when the parse failed
  std::string Token;

 private:
  struct TFrame {
    bool Array;
    std::size_t Index = 0;
    std::string Key;
  };

  bool Value() {
    if (!Frames_.empty() && Frames_.back().Array) ++Frames_.back().Index;
    return true;
  }
  bool Open(bool array) {
    Frames_.push_back({array, 0, {}});
    return true;
  }
  bool Close() {
    Frames_.pop_back();
    return Value();
  }

  std::vector<TFrame> Frames_;
};

}  // namespace

Json ParseJson(std::span<const uint8_t> text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    throw EDataError(std::string("malformed JSON: ") + error.what());
  } catch (const Json::out_of_range&) {
    TJsonLocator locator;
    Json::sax_parse(text.begin(), text.end(), &locator);
    const size_t end = std::min(locator.Position, text.size());
    const size_t start = end - std::min(locator.Token.size(), end);
    const std::span<const uint8_t> before = text.first(start);
    const auto lastBreak = std::find(before.rbegin(), before.rend(), '\n');
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t column = static_cast<size_t>(lastBreak - before.rbegin()) + 1;
    throw EDataError(locator.Place() + ": " + locator.Token + " is beyond the range of numbers" +
                     " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")");
  }
}

std::string Join(const std::string& place, const std::string& part) {
  return place.empty() ? part : place + "/" + part;
}

int64_t Number(const Json& value, const std::string& place, int64_t min, int64_t max) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  // JSON reads a whole number beyond 64 bits as a double.
  if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>()) {
    const double number = value.get<double>();
    if (number > static_cast<double>(max))
      throw EDataError(place + ": " + value.dump() + " is above " + std::to_string(max));
    if (number < static_cast<double>(min))
      throw EDataError(place + ": " + value.dump() + " is below " + std::to_string(min));
  }
  if (!value.is_number_integer())
    throw EDataError(place + ": expected an integer, found " + value.dump());
  const bool negative = value.is_number_unsigned() ? false : value.get<int64_t>() < 0;
  if (!negative && value.get<uint64_t>() > static_cast<uint64_t>(max))
    throw EDataError(place + ": " + value.dump() + " is above " + std::to_string(max));
  const int64_t number =
      negative ? value.get<int64_t>() : static_cast<int64_t>(value.get<uint64_t>());
  if (number < min)
    throw EDataError(place + ": " + value.dump() + " is below " + std::to_string(min));
  return number;
}

int32_t Int32(const Json& value, const std::string& place) {
  return static_cast<int32_t>(Number(value, place, INT32_MIN, INT32_MAX));
}

// Returns its own argument by reference, so the value must outlive the result.
const Json& Array(const Json& value, const std::string& place) {
  if (!value.is_array()) throw EDataError(place + ": expected an array");
  return value;
}

const Json& Object(const Json& value, const std::string& place) {
  if (!value.is_object()) throw EDataError(place + ": expected an object");
  return value;
}

const Json& Member(const Json& object, const char* key, const std::string& place) {
  if (!object.contains(key)) throw EDataError(place + ": \"" + key + "\" is missing");
  // Indexing a const object needs the key to exist, hence the check first.
  return object[key];
}

std::vector<uint8_t> BytesFromNumbers(const Json& value, const std::string& place) {
  std::vector<uint8_t> bytes;
  // Errors carry the array's place, without the element's index; an empty array gives no bytes.
  for (const Json& number : Array(value, place))
    bytes.push_back(static_cast<uint8_t>(Number(number, place, 0, 255)));
  return bytes;
}

std::vector<uint8_t> IntBytes(int32_t value) {
  TByteWriter writer;
  WriteInt(writer, value);
  return writer.Take();
}

Json NumberArray(std::span<const uint8_t> bytes) {
  Json numbers = Json::array();
  for (uint8_t byte : bytes) numbers.push_back(byte);
  return numbers;
}

}  // namespace zenval
