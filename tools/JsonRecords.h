#pragma once

// Data files as JSON and back. The converter walks the same field tables as the player: a
// record is an object whose keys are its table's field names (every field listed, in chunk
// order), a list an array of records with their "Id", and a chunk that no table knows
// {"id": …, "hex": …} at its place under the key "Unknown<id>". Scripts, move routes, map
// layers and test-party equipment, which hooks store, get structured forms; every other block is
// a list of numbers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/TextJson.h"

namespace zenval {

enum class EDataFile { DataBase, MapTree, Map, Save };

// "database", "maptree", "map" or "save".
std::optional<EDataFile> DataFileType(std::string_view name);

// The code page in which the texts of the file (recognised by its signature) read best.
TTextEncoding DetectFileEncoding(std::span<const uint8_t> bytes);

// The file, recognised by its signature, with its texts in the code page given (by default the
// one they read best in), which the key "Encoding" names. notes gets one line per place where
// the bytes are not in the form the writers make (build writes that form). Throws EDataError
// naming the place.
Json DumpDataFile(std::span<const uint8_t> bytes, std::vector<std::string>& notes,
                  std::optional<TTextEncoding> encoding = std::nullopt);

// The file that the JSON describes, in the writers' form, its texts in the code page that
// "Encoding" names (Shift-JIS when it is left out). warnings gets one line per value that
// will read back differently. Throws EDataError naming the place.
std::vector<uint8_t> BuildDataFile(const Json& file, std::vector<std::string>& warnings);

// The JSON of a file of that type with every record at its defaults.
Json NewDataFile(EDataFile type);

}  // namespace zenval
