// Arbitrary bytes loaded as a map file: loading ends in the read error or succeeds; after a
// successful load both layers are the map's size, and what it writes back is canonical from the
// second round on (a few fields read a left-out 0 as 1, so the first round may differ).

#include <cstdlib>
#include <span>
#include <vector>

#include "data/LD_Map.h"

namespace zenval {
namespace {

std::vector<uint8_t> LoadAndSave(TLcfMap& map, std::span<const uint8_t> bytes) {
  TByteReader reader(bytes);
  map.LoadUnit(reader);
  TByteWriter writer;
  map.SaveUnit(writer);
  return writer.Take();
}

bool LayersFit(const TLcfMap& map) {
  for (const TLcfMapLayer* layer : {&map.LowerLayer, &map.UpperLayer})
    if (layer->Width() != map.Width || layer->Height() != map.Height ||
        layer->Tiles().size() != static_cast<size_t>(map.Width) * static_cast<size_t>(map.Height))
      return false;
  return true;
}

}  // namespace
}  // namespace zenval

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zenval::TLcfMap map;
  std::vector<uint8_t> written;
  try {
    written = zenval::LoadAndSave(map, std::span<const uint8_t>(data, size));
  } catch (const zenval::EReadError&) {
    if (!zenval::LayersFit(map)) std::abort();
    return 0;
  }
  if (!zenval::LayersFit(map)) std::abort();
  const std::vector<uint8_t> canonical = zenval::LoadAndSave(map, written);
  if (zenval::LoadAndSave(map, canonical) != canonical) std::abort();
  return 0;
}
