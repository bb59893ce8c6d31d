#pragma once

// The map generator: a map whose Generate flag is set gets a new layout each time the field
// loads it. Both layers are rebuilt from the map's generator settings, floor always open at the
// map's events, the party's cell and the vehicles that start there, joined by passages; walls
// are painted above floors, and water and autotiles take the patterns their neighbours call
// for. Nothing generated is written back to the file.

#include <array>
#include <cstdint>
#include <functional>

#include "common/Random.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"

namespace zenval {

// The autotile kind a tile kind is drawn linked to, -1 for none (the chipset picture knows).
using TLinkedAutotile = std::function<int32_t(int32_t kind)>;

// The autotile pattern (0 … 46) of a neighbour mask: bit 0 NW, 1 NE, 2 SE, 3 SW, 4 W, 5 N,
// 6 E, 7 S, each set where that neighbour differs.
int32_t PatternOfMask(uint8_t mask);
// The largest mask of pattern (0 for patterns without one).
uint8_t MaskOfPattern(int32_t pattern);

// Lays tile at (x, y) with the pattern its neighbours call for, then lets the eight neighbours
// take theirs again.
void PaintTile(TLcfMapLayer& layer, int32_t x, int32_t y, uint16_t tile,
               const TLinkedAutotile& linked);

// Rebuilds the upper layer (kind 1) or the lower one (any other kind) of map from its
// settings; (startX, startY) is a cell that must be open, or x -1 for none.
void GenerateLayer(TLcfMap& map, int32_t kind, int32_t startX, int32_t startY,
                   const TLcfMapTree& tree, const TLinkedAutotile& linked, IRandom& random);

// Both layers, the upper first, the party standing at (partyX, partyY).
void GenerateMap(TLcfMap& map, int32_t partyX, int32_t partyY, const TLcfMapTree& tree,
                 const TLinkedAutotile& linked, IRandom& random);

}  // namespace zenval
