#pragma once

// The run-time map: the map file now loaded and what a save keeps of it — the view's position,
// the tile substitutions and the overrides of chipset, encounter steps and panorama — with the
// chipset graphic, the character-set cache, the kept pictures of the two tile layers and the
// panorama that the field draws it with.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/JsonObject.h"
#include "common/Random.h"
#include "data/Catalog.h"
#include "data/DataBaseObj.h"
#include "data/LD_Ground.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/LcfRawRecord.h"
#include "files/ResourceLookup.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/GR_TileLayer.h"
#include "world/LGD_Event.h"
#include "world/LGD_Panorama.h"

namespace zenval {

// The view is 20 × 15 tiles; positions within it are in 1/16 pixel, a tile being 256.
inline constexpr int32_t kTileUnits = 256;
inline constexpr int32_t kViewColumns = 20;
inline constexpr int32_t kViewRows = 15;
// Where the hero stands in the view while the camera follows it: 9 tiles in, 7 tiles down.
inline constexpr int32_t kHeroScreenOffsetX = 9 * kTileUnits;
inline constexpr int32_t kHeroScreenOffsetY = 7 * kTileUnits;

// The map a character stands on and its tile there.
struct TMapPlace {
  int32_t MapId = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

class TLcfgMap final : public TCatalogBaseItem {
 public:
  // database, mapTree and resources outlive the map.
  TLcfgMap(const TLcfDataBase& database, const TLcfMapTree& mapTree, TResourceLookup& resources);
  std::span<const TCatalogVarData> Fields() const override;
  // The saved state's defaults: view 0, 0, no overrides, both substitutions the identity. The
  // map file loaded stays.
  void Clear() override;

  // Loads the map of hero.MapId (first clearing the saved state when reset): its file (with a
  // fresh layout drawn from random when the map is generated, open at the hero's cell), the
  // chipset in effect and its picture, the character sets its events show, the view placed so
  // that the hero stands at (offsetX, offsetY) in it, the panorama and its events fresh. Map 0
  // or below is "無効なマップが指定されました。"; a missing or broken file raises its error.
  void Load(bool reset, const TMapPlace& hero, IRandom& random,
            int32_t offsetX = kHeroScreenOffsetX, int32_t offsetY = kHeroScreenOffsetY);
  // The file, the chipset in effect, the character sets and the panorama of the hero's map
  // again, keeping the saved state (after a save is loaded); the saved events take their
  // records from the file, and those whose ids it lacks are dropped.
  void Reopen(const TMapPlace& hero, IRandom& random);
  int32_t MapId() const { return File_.Id(); }

  // On a looping axis the position modulo the map's size; otherwise within 0 … (size − view)
  // × 256, and 0 on an axis shorter than the view.
  void SetDisplayX(int64_t value);
  void SetDisplayY(int64_t value);
  // Move the view by d (1/16 pixel) through the setters; whether it moved.
  bool ScrollDown(int32_t d);
  bool ScrollLeft(int32_t d);
  bool ScrollRight(int32_t d);
  bool ScrollUp(int32_t d);
  // The panorama settings in effect: the override while it names a picture, else the map's.
  TPanoramaSettings PanoramaSettings() const;

  int32_t Width() const { return File_.Width; }
  int32_t Height() const { return File_.Height; }
  bool WrapsX() const { return File_.WrapsX(); }
  bool WrapsY() const { return File_.WrapsY(); }
  // On a looping axis the coordinate within 0 … size − 1 (a true modulo); unchanged otherwise.
  int64_t WrapX(int64_t x) const;
  int64_t WrapY(int64_t y) const;
  bool InBounds(int64_t x, int64_t y) const;
  // A position from a script brought onto the map: a true modulo on a looping axis, clamped
  // into 0 … size − 1 on the others.
  int32_t BoundX(int64_t x) const;
  int32_t BoundY(int64_t y) const;
  // The id of the last event in the list that stands on (x, y), 0 if none.
  int32_t EventIdAt(int64_t x, int64_t y) const;

  // The tile numbers at a cell after substitution, -1 outside the map. Only ids within the
  // 144 entries of a table above its base (5000, 10000) are substituted.
  int32_t LowerTile(int64_t x, int64_t y) const;
  int32_t UpperTile(int64_t x, int64_t y) const;
  // Layer 0 lower, 1 upper: every entry of that table that shows from shows to instead.
  void SubstituteTile(int32_t layer, uint8_t from, uint8_t to);

  // The terrain of the lower tile at a cell: its number (0 outside the chipset's tables), and
  // its record, which for a terrain that does not exist is one of defaults (no damage, rate
  // 100, no bush, boats and ships stopped, airships pass and land).
  int32_t TerrainIdAt(int64_t x, int64_t y) const;
  const TLcfGroundItem& TerrainAt(int64_t x, int64_t y) const;
  // The terrain record of id, or the one of defaults.
  const TLcfGroundItem& TerrainRecord(int32_t id) const;

  // EncounterSteps unless it is -1, else the map tree's steps of the map loaded.
  int32_t EncounterStepsNow() const;
  void SetEncounterSteps(int32_t steps) { EncounterSteps = steps; }
  // Stores the override (0: the map file's) and shows that chipset; a chipset that does not
  // exist raises its table's message and changes nothing.
  void SetChipSet(int32_t id);
  // The chipset record in effect; null before a map is loaded.
  const TLcfChipSetItem* ChipSet() const { return ChipSet_; }

  const TLcfMap& File() const { return File_; }
  TLcfChipSetGraphic& ChipSetGraphic() { return ChipSetGraphic_; }
  TLcfCharSetGraphic& CharSets() { return CharSets_; }
  // The kept pictures of the tiles drawn below and above the characters.
  TLcfTileLayerGraphic& BelowLayer() { return Below_; }
  TLcfTileLayerGraphic& AboveLayer() { return Above_; }
  TLcfgPanorama& Panorama() { return Panorama_; }

  // "view": the display position in 1/16 pixel, once a map is loaded.
  void DumpState(TJsonObject& dump) const;

  // The saved fields, in chunk order.
  int32_t DisplayX{};
  int32_t DisplayY{};
  int32_t EncounterSteps{};
  int32_t ChipSetId{};
  TLcfgMapEvents Events;
  std::array<uint8_t, kUpperTileCount> LowerSubstitution{};
  std::array<uint8_t, kUpperTileCount> UpperSubstitution{};
  std::string PanoramaName;
  bool PanoramaLoopX{};
  bool PanoramaLoopY{};
  bool PanoramaAutoX{};
  int32_t PanoramaSpeedX{};
  bool PanoramaAutoY{};
  int32_t PanoramaSpeedY{};

 protected:
  void Loaded() override;

 private:
  // Which chipset the map shows: the override, else the file's.
  void ShowChipSet();
  void OpenFile(const TMapPlace& hero, IRandom& random);
  void AcquireCharSets();
  bool ScrollBy(int64_t dx, int64_t dy);
  // The panorama in effect, placed for the view.
  void SetUpPanorama();

  const TLcfDataBase& DataBase_;
  const TLcfMapTree& MapTree_;
  TResourceLookup& Resources_;
  TLcfMap File_;
  const TLcfChipSetItem* ChipSet_ = nullptr;
  TLcfChipSetGraphic ChipSetGraphic_;
  TLcfCharSetGraphic CharSets_;
  TLcfTileLayerGraphic Below_;
  TLcfTileLayerGraphic Above_;
  TLcfgPanorama Panorama_;
};

// The map file of map id in the game folder, whatever the case of its name.
std::string MapFilePath(TResourceLookup& resources, int32_t id);

}  // namespace zenval
