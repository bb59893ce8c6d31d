#pragma once

// The demo's full-screen pictures, 320 × 240 each: "Title/title.png", a town on a hill under a
// dusk sky with the game's name, and "GameOver/gameover.png".

#include "tools/DemoCanvas.h"

namespace zenval {

TDemoCanvas DrawTitlePicture();
TDemoCanvas DrawGameOverPicture();

}  // namespace zenval
