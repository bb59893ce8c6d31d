#pragma once

// The screen's colour and motion on the map: the tone it changes to over some frames, the
// flash that fades (once or over and over), the shake, and what a save keeps of the weather
// and of a battle animation played on the map. The field hands tone and flash to the colour
// controls of every sheet it draws the map with.

#include <cstdint>
#include <span>

#include "data/Catalog.h"
#include "graphics/AuroraSheet.h"

namespace zenval {

class TLcfgScreen final : public TCatalogBaseItem {
 public:
  TLcfgScreen() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  void Clear() override;

  // A flash of a 5-bit colour at strength (0 … 31) fading out over frames; mode 0 once, 1
  // starting again whenever it has faded.
  void StartScreenFlash(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t frames,
                        int32_t mode);
  // The flash fades out as it is and does not start again.
  void StopScreenFlash();
  // No flash at all, at once (another map).
  void ClearScreenFlash();

  // Once a field frame: tone and flash move toward their ends, the shake swings.
  void Update();

  // The current tone in percent and the flash's strength, rounded.
  int ToneRedNow() const;
  int ToneGreenNow() const;
  int ToneBlueNow() const;
  int ToneSaturationNow() const;
  int FlashStrengthNow() const;
  // Hands the tone and the flash to a sheet's colour control.
  void ColorSheet(TAuroraColorControl& control) const;

  // The saved fields, in chunk order.
  int32_t ToneTargetRed{}, ToneTargetGreen{}, ToneTargetBlue{}, ToneTargetSaturation{};
  double ToneRed{}, ToneGreen{}, ToneBlue{}, ToneSaturation{};
  int32_t ToneFrames{};
  int32_t FlashMode{};
  int32_t FlashRed{}, FlashGreen{}, FlashBlue{};
  double FlashStrength{};
  int32_t FlashFrames{};
  int32_t ShakeMode{}, ShakePower{}, ShakeSpeed{}, ShakeX{}, ShakeY{}, ShakeFrames{};
  int32_t WeatherX{}, WeatherY{};
  int32_t AnimationId{}, AnimationTarget{}, AnimationCount{};
  bool AnimationPlaying{}, AnimationGlobal{};
  int32_t WeatherKind{}, WeatherStrength{};

 private:
  // What a repeating flash starts again with; not saved.
  double RepeatStrength_ = 0;
  int32_t RepeatFrames_ = 0;
};

}  // namespace zenval
