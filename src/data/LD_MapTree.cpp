#include "data/LD_MapTree.h"

#include "common/ErrorPlace.h"
#include "common/FileIo.h"
#include "data/DataBaseObj.h"

namespace zenval {

namespace {

// The default and the omitted value differ, so troop 1 is written to the file even though it is
// what Clear sets.
constexpr TCatalogVarData kEncountFields[] = {
    IntField<&TLcfEncountItem::Troop>(1, "Troop", 1).OmittedAt(0),
};
static_assert(IsFieldTable(kEncountFields));

// The inherited settings default to 0, which is kSettingAsParent, so a newly cleared map takes
// them from its parent. The default AreaRect is all zeros and contains no tile, since no x is both
// at least 0 and below 0.
constexpr TCatalogVarData kMapTreeItemFields[] = {
    StringField<&TLcfMapTreeItem::Name>(1, "Name").OmittedWhenEmpty(),
    IntField<&TLcfMapTreeItem::Parent>(2, "Parent", 0),
    IntField<&TLcfMapTreeItem::Unused3>(3, "Unused3", 0),
    FixedField<&TLcfMapTreeItem::MapType>(4, "MapType", 0),
    IntField<&TLcfMapTreeItem::Unused5>(5, "Unused5", 0),
    IntField<&TLcfMapTreeItem::Unused6>(6, "Unused6", 0),
    FlagField<&TLcfMapTreeItem::Unused7>(7, "Unused7", false),
    FixedField<&TLcfMapTreeItem::MusicSetting>(11, "MusicSetting", 0),
    RecordField<&TLcfMapTreeItem::Music>(12, "Music"),
    FixedField<&TLcfMapTreeItem::BackdropSetting>(21, "BackdropSetting", 0),
    StringField<&TLcfMapTreeItem::BackdropName>(22, "BackdropName").OmittedWhenEmpty(),
    FixedField<&TLcfMapTreeItem::TeleportSetting>(31, "TeleportSetting", 0),
    FixedField<&TLcfMapTreeItem::EscapeSetting>(32, "EscapeSetting", 0),
    FixedField<&TLcfMapTreeItem::SaveSetting>(33, "SaveSetting", 0),
    ListField<&TLcfMapTreeItem::Encounters>(41, "Encounters"),
    IntField<&TLcfMapTreeItem::EncounterSteps>(44, "EncounterSteps", 25),
    FixedField<&TLcfMapTreeItem::AreaRect>(51, "AreaRect", 0),
};
static_assert(IsFieldTable(kMapTreeItemFields));

using TStart = TLcfMapStartPosition;
constexpr TCatalogVarData kStartPositionFields[] = {
    IntField<&TStart::PartyMap>(1, "PartyMap", 0),
    IntField<&TStart::PartyX>(2, "PartyX", 0),
    IntField<&TStart::PartyY>(3, "PartyY", 0),
    IntField<&TStart::BoatMap>(11, "BoatMap", 0),
    IntField<&TStart::BoatX>(12, "BoatX", 0),
    IntField<&TStart::BoatY>(13, "BoatY", 0),
    IntField<&TStart::ShipMap>(21, "ShipMap", 0),
    IntField<&TStart::ShipX>(22, "ShipX", 0),
    IntField<&TStart::ShipY>(23, "ShipY", 0),
    IntField<&TStart::AirshipMap>(31, "AirshipMap", 0),
    IntField<&TStart::AirshipX>(32, "AirshipX", 0),
    IntField<&TStart::AirshipY>(33, "AirshipY", 0),
};
static_assert(IsFieldTable(kStartPositionFields));

// Per who: the map, the X and the Y.
constexpr int32_t TStart::*kStarts[4][3] = {
    {&TStart::PartyMap, &TStart::PartyX, &TStart::PartyY},
    {&TStart::BoatMap, &TStart::BoatX, &TStart::BoatY},
    {&TStart::ShipMap, &TStart::ShipX, &TStart::ShipY},
    {&TStart::AirshipMap, &TStart::AirshipX, &TStart::AirshipY},
};

// Only who is range-checked; axis indexes the table directly, so callers must pass 0, 1 or 2. For
// example, who 2 with axis 1 gives ShipX.
int32_t StartOf(const TStart& start, int32_t who, int axis) {
  return who >= 0 && who < 4 ? start.*kStarts[who][axis] : 0;
}

}  // namespace

std::span<const TCatalogVarData> TLcfEncountItem::Fields() const {
  return kEncountFields;
}

std::span<const TCatalogVarData> TLcfMapTreeItem::Fields() const {
  return kMapTreeItemFields;
}

bool TLcfMapTreeItem::AreaContains(int32_t x, int32_t y) const {
  // With left 3 and right 5, columns 3 and 4 are inside and 5 is not, so neighbouring areas can
  // share an edge without sharing a tile.
  const auto [left, top, right, bottom] = AreaRect;
  return x >= left && x < right && y >= top && y < bottom;
}

std::span<const TCatalogVarData> TLcfMapStartPosition::Fields() const {
  return kStartPositionFields;
}

int32_t TLcfMapStartPosition::StartMap(int32_t who) const {
  return StartOf(*this, who, 0);
}

int32_t TLcfMapStartPosition::StartX(int32_t who) const {
  return StartOf(*this, who, 1);
}

int32_t TLcfMapStartPosition::StartY(int32_t who) const {
  return StartOf(*this, who, 2);
}

void TLcfMapTree::Clear() {
  TCatalog::Clear();
  TreeOrder.clear();
  SelectedMap = 0;
  StartPosition.Clear();
}

void TLcfMapTree::LoadFromFile(const std::string& path) {
  InErrorFile(path, [&] {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, kMaxMapTreeBytes);
    TByteReader reader(bytes);
    LoadFromStream(reader);
  });
}

void TLcfMapTree::LoadFromStream(TByteReader& reader) {
  Clear();
  if (ReadString(reader) != kMapTreeSignature) throw EReadError(kInvalidSignatureMessage);
  TCatalog::LoadFromStream(reader);
  TreeOrder.resize(ReadCount(reader, 1));
  for (int32_t& id : TreeOrder) {
    id = ReadInt(reader);
    Get(id);  // each names a map
  }
  SelectedMap = ReadInt(reader);
  InErrorChunk([] { return std::string("StartPosition"); },
               [&] { StartPosition.LoadFromStream(reader); });
}

void TLcfMapTree::SaveToStream(TByteWriter& writer) const {
  WriteString(writer, kMapTreeSignature);
  TCatalog::SaveToStream(writer);
  WriteInt(writer, static_cast<int32_t>(TreeOrder.size()));
  for (int32_t id : TreeOrder) WriteInt(writer, id);
  WriteInt(writer, SelectedMap);
  StartPosition.SaveToStream(writer);
}

void TLcfMapTree::SaveToFile(const std::string& path) const {
  // The whole tree is encoded in memory first, so a failure while encoding does not touch the
  // file.
  TByteWriter writer;
  SaveToStream(writer);
  WriteFileAtomically(path, writer.Bytes());
}

const TLcfMapTreeItem* TLcfMapTree::SettingSource(int32_t mapId, TMapSetting setting) const {
  int32_t id = mapId;
  // A chain without repeats visits at most Count() maps, so the bound cuts short only a cycle. If
  // map 5 defers to its parent 3 and map 3 stores 1, the second round returns map 3; if two maps
  // name each other as parent and both defer, a tree of just those two gives null after two
  // rounds.
  for (size_t visited = 0; visited < Count(); ++visited) {
    const TLcfMapTreeItem* item = Find(id);
    if (item == nullptr) return nullptr;
    if (item->*setting != kSettingAsParent) return item;
    // Tested after the lookup, so an entry numbered 0, if the tree holds one, can still decide
    // before the walk ends.
    if (id <= 0) return nullptr;
    id = item->Parent;
  }
  return nullptr;
}

std::optional<bool> TLcfMapTree::InheritedPermission(int32_t mapId, TMapSetting setting) const {
  const TLcfMapTreeItem* source = SettingSource(mapId, setting);
  if (source == nullptr) return std::nullopt;
  return source->*setting == 1;
}

std::vector<int32_t> TLcfMapTree::EncounterCandidates(int32_t mapId, int32_t x, int32_t y,
                                                      int32_t terrain,
                                                      const TLcfMonGroup& troops) const {
  std::vector<int32_t> candidates;
  // Troops are appended without removing duplicates, so one listed by both the map and a matching
  // area appears twice in the result.
  const auto addFrom = [&](const TLcfMapTreeItem& item) {
    for (size_t i = 0; i < item.Encounters.Count(); ++i) {
      const int32_t troop = item.Encounters.ItemAt(i)->Troop;
      if (troops.Get(troop).MayAppearOn(terrain)) candidates.push_back(troop);
    }
  };
  if (const TLcfMapTreeItem* map = Find(mapId)) addFrom(*map);
  for (size_t i = 0; i < Count(); ++i) {
    const TLcfMapTreeItem& area = *ItemAt(i);
    // Only direct children count: an area whose Parent is another area is not found from the map
    // above both.
    if (area.IsArea() && area.Parent == mapId && area.AreaContains(x, y)) addFrom(area);
  }
  return candidates;
}

}  // namespace zenval
