#pragma once

// The teleport destinations that teleport and escape items and skills use: one point per map,
// and the escape point, which the list always holds as its item 0.

#include <cstdint>
#include <span>

#include "data/Catalog.h"

namespace zenval {

class TLcfgTeleportItem final : public TCatalogItem {
 public:
  explicit TLcfgTeleportItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  int32_t MapId{};
  int32_t X{};
  int32_t Y{};
  bool SwitchOnArrival{};
  int32_t Switch{};
};

// Items are numbered by map id; number 0 is the escape point.
class TLcfgTeleport final : public TCatalogOf<TLcfgTeleportItem> {
 public:
  TLcfgTeleport() { Reset(); }
  // Only the escape point, empty.
  void Reset();
  // A load keeps the file's points of maps and puts back the escape point if the file lacked
  // it; numbers below 0 are dropped.
  void LoadFromStream(TByteReader& reader);

  // Adds the point of mapId if missing and sets it; nothing for the escape point's number 0
  // or below.
  void SetPoint(int32_t mapId, int32_t x, int32_t y, bool switchOnArrival, int32_t switchId);
  // Nothing for the escape point's number 0 or below.
  void RemovePoint(int32_t mapId);
  TLcfgTeleportItem& EscapePoint() const;
  // The point at list position index; a position past the end is a broken invariant.
  TLcfgTeleportItem& Point(size_t index) const;
};

}  // namespace zenval
