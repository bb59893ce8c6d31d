#pragma once

// The demo's battle pictures: the enemies "Monster/slime.png" (64 × 48) and "Monster/bat.png"
// (80 × 48), and the animation sheet "Battle/spark.png" (480 × 96, five cells of 96 × 96: a
// burst that grows and fades).

#include "tools/DemoCanvas.h"

namespace zenval {

TDemoCanvas DrawSlime();
TDemoCanvas DrawBat();
TDemoCanvas DrawSparkSheet();

}  // namespace zenval
