#pragma once

// The demo's chipset, "ChipSet/world.png" (480 × 256): water with grass shores, water B with
// sandy shores and deep water, three animated tiles (flowers, a glint on the water, reeds),
// twelve ground autotiles and the plain chips of a small town.
//
// Lower chips (map tiles 5000 + k):
//   0 grass, 1 grass with tufts, 2 grass with flowers, 3 dirt, 4 sand, 5 cobbles,
//   6 meadow, 7 field, 8 planks, 9 flagstones, 10 snow, 11 bridge,
//   12–14 roof ridge left/middle/right, 15–17 roof left/middle/right,
//   18–20 eaves left/middle/right, 21–23 wall left/middle/right,
//   24 window, 25 door, 26 stone wall top, 27 stone wall face, 28 steps.
// Upper chips (map tiles 10000 + u): 0 nothing, 1 tree crown, 2 tree trunk, 3 bush, 4 red
//   flowers, 5 yellow flowers, 6 fence, 7 sign, 8 barrel, 9 crate, 10 pot, 11 rock, 12 stump,
//   13 lamp top, 14 lamp post, 15 well, 16 mushrooms, 17 tall grass.
// Autotile blocks (map tiles 4000 + 50 b): 0 dirt path, 1 meadow, 2 sand, 3 cobbles, 4 flower
//   bed, 5 field, 6 snow, 7 grass on dirt, 8 grass on sand, 9 cobbles on dirt, 10 flagstones,
//   11 planks on sand — all but 7, 8, 9 and 11 on grass.

#include "tools/DemoCanvas.h"

namespace zenval {

TDemoCanvas DrawChipSet();

}  // namespace zenval
