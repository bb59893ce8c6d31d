#include "world/LGD_Map.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "common/Numerics.h"
#include "data/LD_MapGenerator.h"
#include "windows/GR_System.h"

namespace zenval {
namespace {

using M = TLcfgMap;

constexpr TCatalogVarData kMapStateFields[] = {
    IntField<&M::DisplayX>(1, "DisplayX", 0),
    IntField<&M::DisplayY>(2, "DisplayY", 0),
    IntField<&M::EncounterSteps>(3, "EncounterSteps", -1),
    IntField<&M::ChipSetId>(5, "ChipSetId", 0),
    ListField<&M::Events>(11, "Events"),
    FixedField<&M::LowerSubstitution>(21, "LowerSubstitution", 0),
    FixedField<&M::UpperSubstitution>(22, "UpperSubstitution", 0),
    StringField<&M::PanoramaName>(32, "PanoramaName").OmittedWhenEmpty(),
    FlagField<&M::PanoramaLoopX>(33, "PanoramaLoopX", false),
    FlagField<&M::PanoramaLoopY>(34, "PanoramaLoopY", false),
    FlagField<&M::PanoramaAutoX>(35, "PanoramaAutoX", false),
    IntField<&M::PanoramaSpeedX>(36, "PanoramaSpeedX", 0),
    FlagField<&M::PanoramaAutoY>(37, "PanoramaAutoY", false),
    IntField<&M::PanoramaSpeedY>(38, "PanoramaSpeedY", 0),
};
static_assert(IsFieldTable(kMapStateFields));

constexpr int32_t kLowerChipBase = 5000;
constexpr int32_t kUpperChipBase = 10000;

TResourcePicture FolderPictures(TResourceLookup& resources, TResourceFolder folder) {
  return [pictures = ResourcePictureLoader(resources), folder](std::string_view name) {
    return pictures(folder, name);
  };
}

// The view's corner on one axis: wrapped on a looping axis, else clamped so that the view
// stays on the map, at 0 when the map is shorter than the view.
int32_t ViewPosition(int64_t value, int32_t size, bool wraps, int32_t viewTiles) {
  if (size < viewTiles) return 0;
  const int64_t extent = int64_t{size} * kTileUnits;
  if (wraps) return static_cast<int32_t>(((value % extent) + extent) % extent);
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, 0, extent - int64_t{viewTiles} * kTileUnits));
}

int64_t WrapAxis(int64_t value, int32_t size, bool wraps) {
  if (!wraps || size < 1) return value;
  return FloorMod<int64_t>(value, size);
}

int32_t BoundAxis(int64_t value, int32_t size, bool wraps) {
  if (size < 1) return 0;
  if (wraps) return static_cast<int32_t>(FloorMod<int64_t>(value, size));
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, size - 1));
}

int32_t Substituted(int32_t tile, int32_t base, const std::array<uint8_t, kUpperTileCount>& table) {
  const int32_t index = tile - base;
  return index >= 0 && index < kUpperTileCount ? base + table[index] : tile;
}

const TLcfGroundItem& DefaultTerrain() {
  static const TLcfGroundItem terrain(0);
  return terrain;
}

}  // namespace

std::string MapFilePath(TResourceLookup& resources, int32_t id) {
  return resources.GameFilePath(MapFileName(id));
}

TLcfgMap::TLcfgMap(const TLcfDataBase& database, const TLcfMapTree& mapTree,
                   TResourceLookup& resources)
    : DataBase_(database),
      MapTree_(mapTree),
      Resources_(resources),
      ChipSetGraphic_(FolderPictures(resources, TResourceFolder::ChipSet)),
      CharSets_(FolderPictures(resources, TResourceFolder::CharSet), resources.Encoding()),
      Panorama_(FolderPictures(resources, TResourceFolder::Panorama)) {
  ChipSetGraphic_.SetTransparent(true);
  CharSets_.Transparent = true;
  Clear();
}

std::span<const TCatalogVarData> TLcfgMap::Fields() const {
  return kMapStateFields;
}

void TLcfgMap::Clear() {
  TCatalogBaseItem::Clear();
  std::iota(LowerSubstitution.begin(), LowerSubstitution.end(), uint8_t{0});
  std::iota(UpperSubstitution.begin(), UpperSubstitution.end(), uint8_t{0});
  Below_.Invalidate();
  Above_.Invalidate();
}

void TLcfgMap::Load(bool reset, const TMapPlace& hero, IRandom& random, int32_t offsetX,
                    int32_t offsetY) {
  if (reset) Clear();
  OpenFile(hero, random);
  SetDisplayX(int64_t{hero.X} * kTileUnits - offsetX);
  SetDisplayY(int64_t{hero.Y} * kTileUnits - offsetY);
  SetUpPanorama();
  Events.ResetFrom(File_.Events, MapId());
}

void TLcfgMap::Reopen(const TMapPlace& hero, IRandom& random) {
  OpenFile(hero, random);
  SetUpPanorama();
  Events.AttachTo(File_.Events);
}

TPanoramaSettings TLcfgMap::PanoramaSettings() const {
  if (PanoramaName.empty())
    return {File_.UsePanorama,   File_.PanoramaName,  File_.PanoramaLoopX,  File_.PanoramaLoopY,
            File_.PanoramaAutoX, File_.PanoramaAutoY, File_.PanoramaSpeedX, File_.PanoramaSpeedY};
  return {true,          PanoramaName,  PanoramaLoopX,  PanoramaLoopY,
          PanoramaAutoX, PanoramaAutoY, PanoramaSpeedX, PanoramaSpeedY};
}

void TLcfgMap::SetUpPanorama() {
  Panorama_.Setup(PanoramaSettings(), WrapsX(), WrapsY(), Width(), Height(), DisplayX, DisplayY);
}

void TLcfgMap::OpenFile(const TMapPlace& hero, IRandom& random) {
  if (hero.MapId <= 0) throw std::runtime_error(kInvalidMapMessage);
  Events.Detach();
  File_.LoadMap(MapFilePath(Resources_, hero.MapId), hero.MapId, DataBase_.ChipSets);
  AcquireCharSets();
  ShowChipSet();
  // The layout's autotiles link as the chipset's picture says.
  if (File_.Generate)
    GenerateMap(
        File_, hero.X, hero.Y, MapTree_,
        [this](int32_t kind) { return ChipSetGraphic_.LinkedAutotile(kind); }, random);
}

// The sets that the new map's events show are kept; those of the map before go once the cache
// is full.
void TLcfgMap::AcquireCharSets() {
  CharSets_.ClearUsed();
  for (size_t i = 0; i < File_.Events.Count(); ++i) {
    const TLcfEventItem& event = *File_.Events.ItemAt(i);
    for (size_t p = 0; p < event.Pages.Count(); ++p)
      if (const std::string& name = event.Pages.ItemAt(p)->CharSetName; !name.empty())
        CharSets_.Acquire(name);
  }
  CharSets_.Purge();
}

void TLcfgMap::SetDisplayX(int64_t value) {
  DisplayX = ViewPosition(value, Width(), WrapsX(), kViewColumns);
}

void TLcfgMap::SetDisplayY(int64_t value) {
  DisplayY = ViewPosition(value, Height(), WrapsY(), kViewRows);
}

bool TLcfgMap::ScrollDown(int32_t d) {
  return ScrollBy(0, d);
}

bool TLcfgMap::ScrollUp(int32_t d) {
  return ScrollBy(0, -int64_t{d});
}

bool TLcfgMap::ScrollRight(int32_t d) {
  return ScrollBy(d, 0);
}

bool TLcfgMap::ScrollLeft(int32_t d) {
  return ScrollBy(-int64_t{d}, 0);
}

// The panorama moves with the view, and only when the view did.
bool TLcfgMap::ScrollBy(int64_t dx, int64_t dy) {
  const int32_t oldX = DisplayX, oldY = DisplayY;
  SetDisplayX(DisplayX + dx);
  SetDisplayY(DisplayY + dy);
  if (DisplayX == oldX && DisplayY == oldY) return false;
  Panorama_.Scroll(dx, dy, DisplayX, DisplayY);
  return true;
}

int64_t TLcfgMap::WrapX(int64_t x) const {
  return WrapAxis(x, Width(), WrapsX());
}

int64_t TLcfgMap::WrapY(int64_t y) const {
  return WrapAxis(y, Height(), WrapsY());
}

bool TLcfgMap::InBounds(int64_t x, int64_t y) const {
  return (WrapsX() || (x >= 0 && x < Width())) && (WrapsY() || (y >= 0 && y < Height()));
}

int32_t TLcfgMap::BoundX(int64_t x) const {
  return BoundAxis(x, Width(), WrapsX());
}

int32_t TLcfgMap::BoundY(int64_t y) const {
  return BoundAxis(y, Height(), WrapsY());
}

int32_t TLcfgMap::EventIdAt(int64_t x, int64_t y) const {
  if (!InBounds(x, y)) return 0;
  const int64_t column = WrapX(x), row = WrapY(y);
  for (size_t i = Events.Count(); i-- > 0;) {
    const TLcfgEventItem& event = *Events.ItemAt(i);
    if (event.X == column && event.Y == row) return event.Id();
  }
  return 0;
}

int32_t TLcfgMap::LowerTile(int64_t x, int64_t y) const {
  if (!InBounds(x, y)) return -1;
  const int32_t tile =
      File_.LowerLayer.TileAt(static_cast<int32_t>(WrapX(x)), static_cast<int32_t>(WrapY(y)));
  return Substituted(tile, kLowerChipBase, LowerSubstitution);
}

int32_t TLcfgMap::UpperTile(int64_t x, int64_t y) const {
  if (!InBounds(x, y)) return -1;
  const int32_t tile =
      File_.UpperLayer.TileAt(static_cast<int32_t>(WrapX(x)), static_cast<int32_t>(WrapY(y)));
  return Substituted(tile, kUpperChipBase, UpperSubstitution);
}

void TLcfgMap::SubstituteTile(int32_t layer, uint8_t from, uint8_t to) {
  if (layer != 0 && layer != 1) return;
  std::ranges::replace(layer == 0 ? LowerSubstitution : UpperSubstitution, from, to);
  // A chip may move between the layer drawn below and the one drawn above.
  Below_.Invalidate();
  Above_.Invalidate();
}

int32_t TLcfgMap::TerrainIdAt(int64_t x, int64_t y) const {
  const int32_t tile = LowerTile(x, y);
  if (ChipSet_ == nullptr || tile < 0 || ChipIndexOf(tile) < 0) return 0;
  return ChipSet_->TerrainOf(tile);
}

const TLcfGroundItem& TLcfgMap::TerrainAt(int64_t x, int64_t y) const {
  return TerrainRecord(TerrainIdAt(x, y));
}

const TLcfGroundItem& TLcfgMap::TerrainRecord(int32_t id) const {
  const TLcfGroundItem* terrain = DataBase_.Terrains.Find(id);
  return terrain != nullptr ? *terrain : DefaultTerrain();
}

int32_t TLcfgMap::EncounterStepsNow() const {
  if (EncounterSteps != -1) return EncounterSteps;
  const TLcfMapTreeItem* item = MapTree_.Find(MapId());
  return item != nullptr ? item->EncounterSteps : 0;
}

void TLcfgMap::SetChipSet(int32_t id) {
  if (id != 0) DataBase_.ChipSets.Get(id);
  ChipSetId = id;
  ShowChipSet();
}

void TLcfgMap::ShowChipSet() {
  ChipSet_ = &DataBase_.ChipSets.Get(ChipSetId != 0 ? ChipSetId : File_.ChipSet);
  ChipSetGraphic_.SetChipSet(ChipSet_);
  Below_.Invalidate();
  Above_.Invalidate();
}

// A saved chipset override shows as soon as the map's own state is back.
void TLcfgMap::Loaded() {
  if (MapId() > 0) ShowChipSet();
}

void TLcfgMap::DumpState(TJsonObject& dump) const {
  if (MapId() <= 0) return;
  TJsonObject view;
  view.AddInt("x", DisplayX);
  view.AddInt("y", DisplayY);
  dump.AddJson("view", view.Inline());
  Events.DumpState(dump);
}

}  // namespace zenval
