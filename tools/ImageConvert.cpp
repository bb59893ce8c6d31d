/*
 * Converts one picture file to PNG or XYZ. ConvertImage settles the output format from the name,
 * loads the input, reports on it and writes the result last, so a failure in an earlier step
 * leaves the output untouched.
 */
#include "tools/ImageConvert.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "common/FileIo.h"
#include "graphics/AuroraPng.h"
#include "graphics/AuroraSheet.h"
#include "graphics/AuroraXyz.h"

namespace zenval {

namespace {

std::string LowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/pic" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot);
  // The unsigned parameter matters, since tolower is undefined for negative values other than EOF.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

void ConvertImage(const std::string& in, const std::string& out, std::ostream& report) {
  const std::string extension = LowerExtension(out);
  if (extension != ".png" && extension != ".xyz") {
    throw std::runtime_error(out + ": the output must be named .png or .xyz");
  }
  Image8 image;
  try {
    image = LoadGraphic(in);
  } catch (const std::exception& error) {
    throw std::runtime_error(in + ": " + error.what());
  }
  report << in << ": " << image.Width << "x" << image.Height << ", " << image.BitsPerPixel
         << "-bit, " << (image.BitsPerPixel == 8 ? 256 : 0) << " palette entries\n";
  // This can be tested only once the picture is loaded, and the report is already written by then.
  if (extension == ".xyz" && image.BitsPerPixel != 8) {
    throw std::runtime_error(in + ": XYZ holds only 8-bit pictures");
  }
  WriteFileAtomically(out, extension == ".png" ? WritePng(image) : WriteXyz(image));
}

}  // namespace zenval
