// Arbitrary bytes as a save file, through the header-only scan and the full load. The scan never
// raises. The load ends in the read error, in the error of a skin picture that the bytes name and
// the empty game folder lacks, or succeeds; then the scan finds the header the load read, and what
// the load writes back reloads to the same bytes.

#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataBaseObj.h"
#include "files/ResourceLookup.h"
#include "support/TestGlyphSource.h"
#include "world/SaveData.h"

namespace {

using namespace zenval;

// A folder that does not exist, so that no picture or sound is ever found.
constexpr const char* kNoFolder = "/nonexistent-zenval-fuzz";

struct TSaveState {
  TLcfDataBase DataBase;
  TResourceLookup Resources{kNoFolder, kNoFolder};
  TTestGlyphSource Glyphs;
  TLcfMapTree MapTree;
  TLcfgSaveData SaveData{DataBase, MapTree, Resources, Glyphs, "", [] { return 0.0; }};
};

bool IsMissingPicture(const std::runtime_error& error) {
  return std::string_view(error.what()).starts_with("Cannot open \"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSaveState state;
  const std::span<const uint8_t> file(data, size);
  TLcfgSaveHeader scanned;
  const bool headerFound = ScanSaveHeader(file, scanned);
  try {
    state.SaveData.LoadFromBytes(file);
  } catch (const EReadError&) {
    return 0;
  } catch (const std::runtime_error& error) {
    FuzzCheck(IsMissingPicture(error));
    return 0;
  }
  TByteWriter loadedHeader, scannedHeader;
  state.SaveData.Header.SaveToStream(loadedHeader);
  scanned.SaveToStream(scannedHeader);
  FuzzCheck(!headerFound || loadedHeader.Bytes() == scannedHeader.Bytes());
  const std::vector<uint8_t> written = state.SaveData.SaveToBytes();
  state.SaveData.LoadFromBytes(written);
  FuzzCheck(state.SaveData.SaveToBytes() == written);
  return 0;
}
