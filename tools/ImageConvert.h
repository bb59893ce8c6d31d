#pragma once

#include <ostream>
#include <string>

namespace zenval {

// Reads the picture in `in` (PNG, XYZ or BMP, by content) and writes it to `out` as PNG or XYZ
// by out's extension; reports the size, depth and palette size on `report`. Throws
// std::runtime_error naming the file and the reader's message, or the problem with `out`.
void ConvertImage(const std::string& in, const std::string& out, std::ostream& report);

}  // namespace zenval
