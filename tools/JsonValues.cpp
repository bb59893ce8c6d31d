/*
 * Checks JSON values as they are read and converts between them and bytes. Int32 and
 * BytesFromNumbers get their range checks from Number, and a rejected value throws EDataError led
 * by the caller's place string, which Join extends level by level.
 */
#include "tools/JsonValues.h"

#include "data/Catalog.h"

namespace zenval {

std::string Join(const std::string& place, const std::string& part) {
  return place.empty() ? part : place + "/" + part;
}

int64_t Number(const Json& value, const std::string& place, int64_t min, int64_t max) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (!value.is_number_integer())
    throw EDataError(place + ": expected an integer, found " + value.dump());
  const bool negative = value.is_number_unsigned() ? false : value.get<int64_t>() < 0;
  // Compared as unsigned before narrowing: 9223372036854775808 fits only uint64_t and would turn
  // negative as int64_t, so it must be refused here.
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
