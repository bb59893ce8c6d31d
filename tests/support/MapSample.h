#pragma once

// A map tree and a map with their fields away from the defaults, for the tests and the fuzz
// seeds.

#include <cstdint>

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"

namespace zenval {

// A root 0, map 1 with an area 2 and a child map 3 that inherits everything.
inline void FillSampleMapTree(TLcfMapTree& tree) {
  tree.ItemById(0).Name = "\x83\x51\x81\x5B\x83\x80";  // Shift-JIS
  TLcfMapTreeItem& map = tree.ItemById(1);
  map.Name = "Town";
  map.Unused3 = 7;
  map.Unused5 = 300;
  map.Unused6 = -1;
  map.Unused7 = true;
  map.MusicSetting = 2;
  map.Music.Name = "Town1";
  map.Music.Tempo = 90;
  map.BackdropSetting = 2;
  map.BackdropName = "Grass";
  map.TeleportSetting = 1;
  map.EscapeSetting = 2;
  map.SaveSetting = 1;
  map.Encounters.ItemById(1).Troop = 3;
  map.Encounters.ItemById(2).Troop = 5;
  map.EncounterSteps = 40;
  TLcfMapTreeItem& area = tree.ItemById(2);
  area.Parent = 1;
  area.MapType = kMapTypeArea;
  area.AreaRect = {5, 5, 10, 10};
  area.Encounters.ItemById(1).Troop = 4;
  tree.ItemById(3).Parent = 1;
  tree.TreeOrder = {0, 1, 3, 2};
  tree.SelectedMap = 3;
  TLcfMapStartPosition& start = tree.StartPosition;
  start.PartyMap = 1;
  start.PartyX = 4;
  start.PartyY = 5;
  start.BoatMap = 3;
  start.BoatX = 200;
  start.AirshipMap = 1;
  start.AirshipX = -1;
  start.AirshipY = 16384;
}

// A 5 × 3 map that wraps both ways, with a panorama, generator settings and an event.
inline void FillSampleMap(TLcfMap& map) {
  map.ChipSet = 2;
  map.Width = 5;
  map.Height = 3;
  for (TLcfMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) layer->Resize(5, 3);
  map.SetScrollType(3);
  map.UsePanorama = map.PanoramaLoopX = map.PanoramaLoopY = true;
  map.PanoramaAutoX = map.PanoramaAutoY = true;
  map.PanoramaName = "Sky";
  map.PanoramaSpeedX = -8;
  map.PanoramaSpeedY = 8;
  map.Generate = true;
  map.GeneratorMode = 2;
  map.Unused42 = true;
  map.Unused43 = map.Unused47 = 3;
  map.WidePassages = 1;
  map.RoomWidth = 6;
  map.RoomHeight = 2;
  map.SolidBorder = map.TallWalls = map.UseObject3 = false;
  map.Unused60[35] = 0xFF;
  map.Unused61[0] = 1;
  map.GeneratorTiles = {5001, 10002, 0xFFFF};
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      map.LowerLayer.SetTile(x, y, static_cast<uint16_t>(4000 + 50 * x + y));
      map.UpperLayer.SetTile(x, y, static_cast<uint16_t>(10000 + 5 * y + x));
    }
  }
  TLcfEventItem& event = map.Events.ItemById(4);
  event.Name = "EV0004";
  event.X = 2;
  event.Y = 1;
  event.Pages.ItemById(1).CharSetName = "People";
  map.SaveCount = 12;
}

}  // namespace zenval
