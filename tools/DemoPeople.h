#pragma once

// The demo's people: "CharSet/people.png" (288 × 256, eight walking characters — the hero and
// seven townsfolk — each with four directions of three frames of 24 × 32) and
// "FaceSet/faces.png" (192 × 192, sixteen portraits of 48 × 48: the eight at rest in the top
// two rows, smiling in the bottom two).

#include "tools/DemoCanvas.h"

namespace zenval {

TDemoCanvas DrawCharacterSheet();
TDemoCanvas DrawFaceSheet();

}  // namespace zenval
