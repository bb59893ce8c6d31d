#include "world/LGD_Teleport.h"

#include <stdexcept>
#include <string>

namespace zenval {
namespace {

using T = TLcfgTeleportItem;

constexpr TCatalogVarData kTeleportFields[] = {
    IntField<&T::MapId>(1, "MapId", 0),
    IntField<&T::X>(2, "X", 0),
    IntField<&T::Y>(3, "Y", 0),
    FlagField<&T::SwitchOnArrival>(4, "SwitchOnArrival", false),
    IntField<&T::Switch>(5, "Switch", 0),
};
static_assert(IsFieldTable(kTeleportFields));

constexpr int32_t kEscapePoint = 0;

}  // namespace

std::span<const TCatalogVarData> TLcfgTeleportItem::Fields() const {
  return kTeleportFields;
}

void TLcfgTeleport::Reset() {
  Clear();
  ItemById(kEscapePoint);
}

void TLcfgTeleport::LoadFromStream(TByteReader& reader) {
  try {
    TCatalogOf::LoadFromStream(reader);
  } catch (...) {
    Reset();
    throw;
  }
  // The escape point comes first in the list; points of no map cannot come before it.
  while (ItemAt(0) != nullptr && ItemAt(0)->Id() < kEscapePoint) Remove(ItemAt(0)->Id());
  ItemById(kEscapePoint);
}

void TLcfgTeleport::SetPoint(int32_t mapId, int32_t x, int32_t y, bool switchOnArrival,
                             int32_t switchId) {
  if (mapId <= kEscapePoint) return;
  TLcfgTeleportItem& point = ItemById(mapId);
  point.MapId = mapId;
  point.X = x;
  point.Y = y;
  point.SwitchOnArrival = switchOnArrival;
  point.Switch = switchId;
}

void TLcfgTeleport::RemovePoint(int32_t mapId) {
  if (mapId > kEscapePoint) Remove(mapId);
}

TLcfgTeleportItem& TLcfgTeleport::EscapePoint() const {
  return Point(0);
}

TLcfgTeleportItem& TLcfgTeleport::Point(size_t index) const {
  TLcfgTeleportItem* point = ItemAt(index);
  if (point == nullptr)
    throw std::logic_error("LGD_Teleport: no point at position " + std::to_string(index));
  return *point;
}

}  // namespace zenval
