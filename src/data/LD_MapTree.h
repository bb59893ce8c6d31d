#pragma once

// The map tree "ZENVAL_RT.lmt": every map's name, place in the hierarchy, music, battle
// backdrop, encounters and permissions, and where the party and the vehicles start.
//
// The file is the signature "LcfMapTree" as a string, the list of maps, an Int count and that
// many map numbers (the editor's display order), an Int (the editor's selected map) and the
// start-position record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_MonGroup.h"
#include "data/LD_System.h"
#include "data/LcfTable.h"

namespace zenval {

inline constexpr const char* kMapTreeFileName = "ZENVAL_RT.lmt";
inline constexpr const char* kMapTreeSignature = "LcfMapTree";
// Far above any real game's map tree; a larger file is refused.
inline constexpr size_t kMaxMapTreeBytes = size_t{64} << 20;

// A troop that may be met on a map.
class TLcfEncountItem final : public TCatalogItem {
 public:
  explicit TLcfEncountItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  int32_t Troop{};  // 1 after Clear, yet left out only when 0
};

using TLcfEncount = TCatalogOf<TLcfEncountItem>;

// The value of an inherited setting that defers to the parent map.
inline constexpr uint8_t kSettingAsParent = 0;
// MusicSetting: the map plays its Music; BackdropSetting: battles show BackdropName.
inline constexpr uint8_t kMusicPlayMap = 2;
inline constexpr uint8_t kBackdropMapNamed = 2;
// MapType of an area: a rectangle of its parent map, with no file of its own.
inline constexpr uint8_t kMapTypeArea = 2;

// One map of the tree; its number is the map's.
class TLcfMapTreeItem final : public TCatalogItem {
 public:
  explicit TLcfMapTreeItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  bool IsArea() const { return MapType == kMapTypeArea; }
  // Whether tile (x, y) lies in AreaRect, whose right and bottom are exclusive.
  bool AreaContains(int32_t x, int32_t y) const;

  int32_t Parent{};  // 0 for a top-level map
  int32_t Unused3{};
  uint8_t MapType{};
  int32_t Unused5{};
  int32_t Unused6{};
  bool Unused7{};
  uint8_t MusicSetting{};  // 0 as the parent, 1 keep the music playing, 2 play Music
  TLcfMusic Music;
  uint8_t BackdropSetting{};  // 0 as the parent, 1 the terrain's backdrop, 2 BackdropName
  std::string BackdropName;
  // 0 as the parent, 1 allowed, any other value forbidden.
  uint8_t TeleportSetting{};
  uint8_t EscapeSetting{};
  uint8_t SaveSetting{};
  TLcfEncount Encounters;
  int32_t EncounterSteps{};
  std::array<int32_t, 4> AreaRect{};  // left, top, right, bottom in tiles
};

// Where the party (0) and the boat (1), the ship (2) and the airship (3) start.
class TLcfMapStartPosition final : public TCatalogBaseItem {
 public:
  TLcfMapStartPosition() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  // 0 for any other who. A party start map of 0 means that no start was set.
  int32_t StartMap(int32_t who) const;
  int32_t StartX(int32_t who) const;
  int32_t StartY(int32_t who) const;

  int32_t PartyMap{}, PartyX{}, PartyY{};
  int32_t BoatMap{}, BoatX{}, BoatY{};
  int32_t ShipMap{}, ShipX{}, ShipY{};
  int32_t AirshipMap{}, AirshipX{}, AirshipY{};
};

inline constexpr char kInvalidMapMessage[] = "無効なマップが指定されました。";

using TMapSetting = uint8_t TLcfMapTreeItem::*;

class TLcfMapTree final : public TLcfTable<TLcfMapTreeItem, kInvalidMapMessage> {
 public:
  TLcfMapTree() { Clear(); }

  // The maps, the tree order, the selected map and the start positions.
  void Clear();
  // The whole file; its open error, EReadError for a bad file.
  void LoadFromFile(const std::string& path);
  // Clear, then the file's parts; EReadError("無効なシグネチャです。") for a wrong signature,
  // "無効なマップが指定されました。" for a tree-order number that is no map.
  void LoadFromStream(TByteReader& reader);
  void SaveToStream(TByteWriter& writer) const;
  void SaveToFile(const std::string& path) const;

  // The first map from mapId up the parent chain whose setting is not kSettingAsParent, or
  // null when none is. The chain ends at a map numbered 0 or below, at a missing map, and after
  // as many maps as the tree holds, so that a cycle ends too.
  const TLcfMapTreeItem* SettingSource(int32_t mapId, TMapSetting setting) const;
  // A permission (TeleportSetting, EscapeSetting, SaveSetting) from the chain: nothing when no
  // map decides, so that the permission is left as it is.
  std::optional<bool> InheritedPermission(int32_t mapId, TMapSetting setting) const;
  // The troops that may be met on tile (x, y) of mapId, whose terrain is terrain: those of the
  // map and of every area of it that contains the tile, that may appear on the terrain, in
  // that order. A troop number missing from troops raises its table's message.
  std::vector<int32_t> EncounterCandidates(int32_t mapId, int32_t x, int32_t y, int32_t terrain,
                                           const TLcfMonGroup& troops) const;

  std::vector<int32_t> TreeOrder;  // kept for the editor
  int32_t SelectedMap{};           // kept for the editor
  TLcfMapStartPosition StartPosition;
};

}  // namespace zenval
