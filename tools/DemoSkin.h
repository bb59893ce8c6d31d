#pragma once

// The demo's window skin, "System/system.png": 160 × 80 in the layout the window renderer
// reads — wallpaper, frame, arrows, two cursor frames, icons, the background and shadow
// colours, timer digits, the airship's shadow and twenty text colours.

#include "tools/DemoCanvas.h"

namespace zenval {

TDemoCanvas DrawSystemSkin();

}  // namespace zenval
