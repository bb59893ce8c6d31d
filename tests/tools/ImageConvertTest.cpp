/*
 * Runs pictures through ConvertImage by way of real files in a temporary folder and compares what
 * LoadGraphic reads back with the sample they were made from. The refusal cases look for a phrase
 * in the text of the std::runtime_error instead.
 */
#include "tools/ImageConvert.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "graphics/AuroraPng.h"
#include "graphics/AuroraSheet.h"
#include "support/BmpBytes.h"
#include "support/ImageAssert.h"
#include "support/ImageSamples.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

// The stream is a temporary, so it is flushed and closed when the statement ends, before the
// converter opens the same path.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST(ImageConvertTest, PngToXyzAndBackIsLossless) {
  TempFolder folder;
  const Image8 image = SampleImage(9, 4, 8);
  WriteBytes(folder.File("a.png"), WritePng(image));
  std::ostringstream report;
  ConvertImage(folder.File("a.png"), folder.File("b.XYZ"), report);
  // Reading the first conversion's own output makes a loss in either direction show up in c.png.
  // The upper-case extension must be accepted as well.
  ConvertImage(folder.File("b.XYZ"), folder.File("c.png"), report);
  ExpectSameImage(LoadGraphic(folder.File("c.png")), image);
  EXPECT_NE(report.str().find("9x4, 8-bit, 256 palette entries"), std::string::npos)
      << report.str();
}

TEST(ImageConvertTest, PaletteBmpBecomesTheSamePng) {
  TempFolder folder;
  const Image8 image = SampleImage(6, 3, 8);
  WriteBytes(folder.File("a.bmp"),
             Bmp({6, 3}, FilePalette(image, 256, false), FileRows(image, false)));
  std::ostringstream report;
  ConvertImage(folder.File("a.bmp"), folder.File("a.png"), report);
  ExpectSameImage(LoadGraphic(folder.File("a.png")), image);
}

TEST(ImageConvertTest, RefusesBadInputAndUnknownOutput) {
  TempFolder folder;
  WriteBytes(folder.File("bad.png"), AsBytes("XYZ2...."));
  WriteBytes(folder.File("true.png"), WritePng(SampleImage(2, 2, 24)));
  std::ostringstream report;
  // Bytes that match no known header end in the BMP reader's message, even under a .png name. The
  // 24-bit picture is readable, so its two refusals concern the output.
  const struct {
    std::string In, Out, Message;
  } cases[] = {{"bad.png", "out.png", "Invalid BMP Image"},
               {"true.png", "out.xyz", "XYZ holds only 8-bit pictures"},
               {"true.png", "out.gif", "must be named .png or .xyz"}};
  for (const auto& c : cases) {
    try {
      ConvertImage(folder.File(c.In), folder.File(c.Out), report);
      // ADD_FAILURE lets the loop go on to the remaining cases.
      ADD_FAILURE() << c.In << " → " << c.Out << " accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace zenval
