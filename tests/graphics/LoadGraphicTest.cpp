#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "graphics/AuroraPng.h"
#include "graphics/AuroraSheet.h"
#include "graphics/AuroraXyz.h"
#include "graphics/ImageFile.h"
#include "support/ImageAssert.h"
#include "support/ImageSamples.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

std::string WriteFile(const TempFolder& folder, const std::string& name,
                      const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // caller opens the path.
  std::ofstream(folder.File(name), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return folder.File(name);
}

// Bottom-up, 256 entries of zero: a 2×1 picture of indices 5 and 6.
const std::vector<uint8_t> kTinyBmp = [] {
  std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 4, 0, 0, 40,
                               0,   0,   0, 2, 0, 0, 0, 1, 0, 0, 0,  1, 0, 8, 0};
  // The pixel offset above is 54 + 4 × 256 = 1078, so header and palette must fill exactly that
  // many bytes.
  file.resize(54 + 1024, 0);
  // BMP rows are padded to a multiple of four bytes.
  file.insert(file.end(), {5, 6, 0, 0});
  return file;
}();

TEST(LoadGraphicTest, ContentChoosesTheReaderWhateverTheName) {
  TempFolder folder;
  const Image8 image = SampleImage(7, 5, 8);
  ExpectSameImage(LoadGraphic(WriteFile(folder, "x.png", WriteXyz(image))), image);
  ExpectSameImage(LoadGraphic(WriteFile(folder, "y.xyz", WritePng(image))), image);
  EXPECT_EQ(LoadGraphic(WriteFile(folder, "z.png", kTinyBmp)).Pixels, (std::vector<uint8_t>{5, 6}));
}

// A picture of one pixel with its width or height in the header set to 0.
std::vector<uint8_t> PngWithSide(size_t offset) {
  std::vector<uint8_t> file = WritePng(SampleImage(1, 1, 8));
  std::fill_n(file.begin() + static_cast<ptrdiff_t>(offset), 4, 0);  // the CRC is not checked
  return file;
}

TEST(LoadGraphicTest, EmptyPicturesAreRefusedAlikeByEveryReader) {
  TempFolder folder;
  std::vector<uint8_t> bmp = kTinyBmp;
  bmp[18] = 0;  // width 0
  const std::vector<uint8_t> pngWidth0 = PngWithSide(16), pngHeight0 = PngWithSide(20);
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{}, WriteXyz(Image8{}), bmp, pngWidth0, pngHeight0}) {
    try {
      LoadGraphic(WriteFile(folder, "empty", bytes));
      ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& error) {
      EXPECT_STREQ(error.what(), "ビットマップが空です");
    }
  }
}

TEST(LoadFromFileTest, LoadsOrRaisesOrLeavesTheSheetCleared) {
  TempFolder folder;
  const std::string truecolour = WriteFile(folder, "t.png", WritePng(SampleImage(3, 2, 24)));
  const std::string palette = WriteFile(folder, "p.png", WritePng(SampleImage(3, 2, 8)));
  TAuroraSheet sheet;
  sheet.SetAutoSize(true);
  sheet.LoadFromFile(palette, Point{1, 0}, true);
  EXPECT_EQ(sheet.Width(), 3);
  // Index 4 is row 1, column 1 of a picture three wide: the point {1, 0} brings column 1 to the
  // sheet's column 0.
  EXPECT_EQ(sheet.ScanLine(1)[0], SampleImage(3, 2, 8).Pixels[4]);

  try {
    sheet.LoadFromFile(truecolour, Point{0, 0}, true);
    ADD_FAILURE() << "a 24-bit picture was accepted";
  } catch (const EInvalidGraphic& error) {
    EXPECT_STREQ(error.what(), "画像フォーマットが不正です");
  }
  // Puts content back, so that the failing load that follows has something to clear.
  sheet.LoadFromFile(palette, Point{0, 0}, true);
  for (const std::string& path : {truecolour, folder.File("missing.png")}) {
    sheet.LoadFromFile(path, Point{0, 0}, false);
    EXPECT_TRUE(sheet.IsBlank(sheet.GetBounds()));
    EXPECT_EQ(sheet.Palette()[4], 0);
  }
}

}  // namespace
}  // namespace zenval
