#include "world/LGD_Screen.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "party/LGD_Unit.h"

namespace zenval {

namespace {

using S = TLcfgScreen;
constexpr TCatalogVarData kScreenFields[] = {
    IntField<&S::ToneTargetRed>(1, "ToneTargetRed", 100),
    IntField<&S::ToneTargetGreen>(2, "ToneTargetGreen", 100),
    IntField<&S::ToneTargetBlue>(3, "ToneTargetBlue", 100),
    IntField<&S::ToneTargetSaturation>(4, "ToneTargetSaturation", 100),
    RealField<&S::ToneRed>(11, "ToneRed", 100.0),
    RealField<&S::ToneGreen>(12, "ToneGreen", 100.0),
    RealField<&S::ToneBlue>(13, "ToneBlue", 100.0),
    RealField<&S::ToneSaturation>(14, "ToneSaturation", 100.0),
    IntField<&S::ToneFrames>(15, "ToneFrames", 0),
    IntField<&S::FlashMode>(20, "FlashMode", 0),
    IntField<&S::FlashRed>(21, "FlashRed", 0),
    IntField<&S::FlashGreen>(22, "FlashGreen", 0),
    IntField<&S::FlashBlue>(23, "FlashBlue", 0),
    RealField<&S::FlashStrength>(24, "FlashStrength", 0.0),
    IntField<&S::FlashFrames>(25, "FlashFrames", 0),
    IntField<&S::ShakeMode>(30, "ShakeMode", 0),
    IntField<&S::ShakePower>(31, "ShakePower", 0),
    IntField<&S::ShakeSpeed>(32, "ShakeSpeed", 0),
    IntField<&S::ShakeX>(33, "ShakeX", 0),
    IntField<&S::ShakeY>(34, "ShakeY", 0),
    IntField<&S::ShakeFrames>(35, "ShakeFrames", 0),
    IntField<&S::WeatherX>(41, "WeatherX", 0),
    IntField<&S::WeatherY>(42, "WeatherY", 0),
    IntField<&S::AnimationId>(43, "AnimationId", 0),
    IntField<&S::AnimationTarget>(44, "AnimationTarget", 0),
    IntField<&S::AnimationCount>(45, "AnimationCount", 0),
    FlagField<&S::AnimationPlaying>(46, "AnimationPlaying", false),
    FlagField<&S::AnimationGlobal>(47, "AnimationGlobal", false),
    IntField<&S::WeatherKind>(48, "WeatherKind", 0),
    IntField<&S::WeatherStrength>(49, "WeatherStrength", 0),
};
static_assert(IsFieldTable(kScreenFields));

// One frame's step of value toward target with frames left after it.
double Approach(double value, double target, int32_t framesLeft) {
  return value + (target - value) / (int64_t{framesLeft} + 1);
}

// A saved real may be anything; the colour controls take whole numbers within their range.
int Rounded(double value, int low, int high) {
  if (!std::isfinite(value)) return low;
  return static_cast<int>(RoundHalfEven(std::clamp<double>(value, low, high)));
}

}  // namespace

std::span<const TCatalogVarData> TLcfgScreen::Fields() const {
  return kScreenFields;
}

void TLcfgScreen::Clear() {
  TCatalogBaseItem::Clear();
  RepeatStrength_ = 0;
  RepeatFrames_ = 0;
}

void TLcfgScreen::StartScreenFlash(int32_t red, int32_t green, int32_t blue, int32_t strength,
                                   int32_t frames, int32_t mode) {
  FlashRed = red;
  FlashGreen = green;
  FlashBlue = blue;
  FlashStrength = RepeatStrength_ = strength;
  FlashFrames = RepeatFrames_ = frames;
  FlashMode = mode;
}

void TLcfgScreen::StopScreenFlash() {
  FlashMode = 2;
  FlashFrames = 0;
}

void TLcfgScreen::ClearScreenFlash() {
  FlashRed = FlashGreen = FlashBlue = 0;
  FlashStrength = 0;
  FlashFrames = FlashMode = 0;
}

void TLcfgScreen::Update() {
  for (int32_t* frames : {&ToneFrames, &FlashFrames, &ShakeFrames})
    if (*frames > 0) --*frames;
  ToneRed = Approach(ToneRed, ToneTargetRed, ToneFrames);
  ToneGreen = Approach(ToneGreen, ToneTargetGreen, ToneFrames);
  ToneBlue = Approach(ToneBlue, ToneTargetBlue, ToneFrames);
  ToneSaturation = Approach(ToneSaturation, ToneTargetSaturation, ToneFrames);
  FlashStrength -= FlashStrength / (int64_t{std::max(FlashFrames, 0)} + 1);
  if (FlashFrames == 0 && FlashMode == 1) {
    FlashStrength = RepeatStrength_;
    FlashFrames = RepeatFrames_;
  }
  if (ShakeFrames <= 0) {
    ShakeX = ShakeY = 0;
    return;
  }
  // The swing follows a sine; it moves at most step + 1 pixels a frame.
  const int64_t angle =
      FloorMod<int64_t>(int64_t{ShakeFrames} * (int64_t{ShakeSpeed} + 2) * 4, 256);
  const auto swing = static_cast<int64_t>(SinTable[static_cast<size_t>(angle)] *
                                          static_cast<double>(2 * int64_t{ShakePower} + 1));
  const int64_t step = int64_t{ShakePower} * ShakeSpeed / 4;
  const int64_t reach = std::abs(step + 1);
  ShakeX = ClampToInt32(std::clamp<int64_t>(swing, ShakeX - reach, ShakeX + reach));
  ShakeY = 0;
}

int TLcfgScreen::ToneRedNow() const {
  return Rounded(ToneRed, 0, 200);
}

int TLcfgScreen::ToneGreenNow() const {
  return Rounded(ToneGreen, 0, 200);
}

int TLcfgScreen::ToneBlueNow() const {
  return Rounded(ToneBlue, 0, 200);
}

int TLcfgScreen::ToneSaturationNow() const {
  return Rounded(ToneSaturation, 0, 200);
}

int TLcfgScreen::FlashStrengthNow() const {
  return Rounded(FlashStrength, 0, 32);
}

void TLcfgScreen::ColorSheet(TAuroraColorControl& control) const {
  control.SetAll(ToneRedNow(), ToneGreenNow(), ToneBlueNow(), ToneSaturationNow(), FlashRed,
                 FlashGreen, FlashBlue, FlashStrengthNow(), true);
}

}  // namespace zenval
